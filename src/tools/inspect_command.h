#ifndef SC_TOOLS_INSPECT_COMMAND_H_
#define SC_TOOLS_INSPECT_COMMAND_H_

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

#include "tools/compiled_files.h"
#include "tools/table_writer.h"

namespace sc {

struct InspectRequest {
  std::filesystem::path file;
  std::optional<FileKind> kind;  // default: from the file's name
  OutputFormat format = OutputFormat::kText;
};

// Decodes `bytes` as `kind` and writes one row per cell, record or metre.
// Writes nothing and returns false, with the reason in `err`, when the bytes
// do not fit the kind.
bool write_inspection(std::string_view bytes, FileKind kind, OutputFormat format, std::ostream& out,
                      std::string* err);

// Returns the exit status; rows go to `out`, complaints to `err`.
int inspect_file(const InspectRequest& request, std::ostream& out, std::ostream& err);

}  // namespace sc

#endif  // SC_TOOLS_INSPECT_COMMAND_H_
