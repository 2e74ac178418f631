// The compiled files in the units an author writes: speeds in km/h,
// gradients in per mille, positions in metres, kinds and codes by name, the
// packed values split back into the fields of their source line.
#ifndef SC_TOOLS_DECODED_VIEW_H_
#define SC_TOOLS_DECODED_VIEW_H_

#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

#include "model/compiler_state.h"
#include "tools/views/compiled_files.h"
#include "tools/views/table_writer.h"

namespace sc {

// An approach code by what wrote it: "station, 1 cell before the mark",
// "signal sx=1 dx=0, 300 m before"; empty for 0.
std::string describe_approach_code(uint8_t code);

// A record's `details` column: a station's ten values in the order of its
// line ("values 1 0 0 4 1 0 2 1 1 99"), a fixed record's contents in words.
std::string describe_record_details(const StationRecord& record, size_t index);

// What a station-file record holds ("station", "signboard", "route", ...).
std::string_view record_use(const StationRecord& record, size_t index);

// Decodes `bytes` as `kind` and writes one decoded row per cell, record or
// metre. Writes nothing and returns false, with the reason in `err`, when the
// bytes do not fit the kind.
bool write_decoded_inspection(std::string_view bytes, FileKind kind, OutputFormat format,
                              std::ostream& out, std::string* err);

}  // namespace sc

#endif  // SC_TOOLS_DECODED_VIEW_H_
