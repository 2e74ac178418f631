// The three binary files the simulator loads. Every layout is written down
// here once: little-endian, packed, no headers, independent of the host's
// struct layout.
//
// CellFile:    cell*            cell    = kind:u8 valueA:i16 valueB:i16 valueC:i16
//                                         valueD:i16 signalTime:u8 approachCode:u8
//                                         sceneryCode:u8 lineSpeed:u8
//                                         gradientCode:u8 adhesionCode:u8  (15 bytes)
// StationFile: record{87}       record  = kind:u8 zoneStart:i32 zoneEnd:i32
//                                         position:i32 flagA:u8 name:text wordA:i16
//                                         wordB:i16 wordC:i16 wordD:i16 wordE:i16
//                                         byteA:u8 byteB:u8 byteC:u8 byteD:u8
//                                         timeOfDay:i32  (34 + n bytes)
//                               text    = n:u16 byte{n}
// PlanFile:    element{x, metres 0..upper} element{y, metres 0..upper}
//                               element = tag:u16 payload
//                               payload = (tag 0) nothing | (tag 2) i16 | (tag 5) f64
#ifndef SC_MODEL_BINARY_FILES_H_
#define SC_MODEL_BINARY_FILES_H_

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "model/compiler_state.h"

namespace sc {

inline constexpr size_t kCellRecordSize = 15;
inline constexpr size_t kStationRecordFixedSize = 34;

std::string encode_cells(const CellArray& cells);
std::string encode_stations(const StationTable& stations);
std::string encode_plan(const PlanRecipe& plan);
std::string encode_plan(const PlanPoints& plan);

// The plan file's size, and its bytes handed to sink in pieces of about
// 64 KiB with their offsets in the file: the 20 MB file of a 1,000 km route is
// never held whole, and the x and y halves of a recipe are made together,
// their pieces interleaved, the points computed as they are written. Nothing
// when the plan was never started, or has no metres.
using PlanSink = std::function<void(size_t offset, std::string_view bytes)>;
size_t plan_file_size(const PlanRecipe& plan);
void stream_plan_file(const PlanRecipe& plan, const PlanSink& sink);
size_t plan_file_size(const PlanPoints& plan);
void stream_plan_file(const PlanPoints& plan, const PlanSink& sink);

// Decoders of the same layouts, for inspecting written files: false, with the
// reason in `err`, for any bytes that are not exactly such a file.
// A non-empty whole number of cells.
bool decode_cells(std::string_view bytes, CellArray* cells, std::string* err);
// Exactly 87 records and nothing after them.
bool decode_stations(std::string_view bytes, StationTable* stations, std::string* err);
// Tags 0, 2 and 5 only; a non-empty x half and a y half of the same length.
bool decode_plan(std::string_view bytes, PlanPoints* plan, std::string* err);

// One writer for each array: replaces the file whole. Throws FileError.
void write_cell_file(const CellArray& cells, const std::filesystem::path& file);
void write_station_file(const StationTable& stations, const std::filesystem::path& file);
void write_plan_file(const PlanRecipe& plan, const std::filesystem::path& file);

}  // namespace sc

#endif  // SC_MODEL_BINARY_FILES_H_
