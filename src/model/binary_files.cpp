#include "model/binary_files.h"

#include <cstring>
#include <memory>

#include "model/byte_writer.h"
#include "platform/atomic_file.h"

namespace sc {
namespace {

// The plan file is written in pieces of about this size: small enough to stay
// in the processor's cache between being stored and being written.
constexpr size_t kPlanChunkBytes = 64 << 10;
// A tag and a double.
constexpr size_t kLargestPlanElement = 10;

void put_cell(std::string& out, const TrackCell& c) {
  put_u8(out, c.kind);
  put_i16(out, c.valueA);
  put_i16(out, c.valueB);
  put_i16(out, c.valueC);
  put_i16(out, c.valueD);
  put_u8(out, c.signalTime);
  put_u8(out, c.approachCode);
  put_u8(out, c.sceneryCode);
  put_u8(out, c.lineSpeed);
  put_u8(out, c.gradientCode);
  put_u8(out, c.adhesionCode);
}

void put_station(std::string& out, const StationRecord& r) {
  put_u8(out, r.kind);
  put_i32(out, r.zoneStart);
  put_i32(out, r.zoneEnd);
  put_i32(out, r.position);
  put_u8(out, r.flagA);
  // A name never exceeds 65535 bytes: the loader refuses longer texts.
  put_u16(out, static_cast<uint16_t>(r.name.size()));
  out += r.name;
  put_i16(out, r.wordA);
  put_i16(out, r.wordB);
  put_i16(out, r.wordC);
  put_i16(out, r.wordD);
  put_i16(out, r.wordE);
  put_u8(out, r.byteA);
  put_u8(out, r.byteB);
  put_u8(out, r.byteC);
  put_u8(out, r.byteD);
  put_i32(out, r.timeOfDay);
}

// The plan is most of the output: its elements are stored straight into a
// buffer instead of being appended byte by byte.
char* store_plan_element(char* p, PlanTag tag, double value) {
  p = store_u16(p, static_cast<uint16_t>(tag));
  if (tag == PlanTag::kInt16) p = store_i16(p, static_cast<int16_t>(value));
  if (tag == PlanTag::kDouble) p = store_f64(p, value);
  return p;
}

// Nearly every element is a double: eight at a time, tested together.
constexpr size_t kPlanBlock = 8;
static_assert(sizeof(PlanTag) == 1);

bool all_doubles(const PlanTag* tags) {
  uint64_t eight;
  std::memcpy(&eight, tags, sizeof eight);
  return eight == 0x0101010101010101u * static_cast<uint8_t>(PlanTag::kDouble);
}

}  // namespace

std::string encode_cells(const CellArray& cells) {
  std::string out;
  out.reserve(cells.size() * kCellRecordSize);
  for (const TrackCell& c : cells) put_cell(out, c);
  return out;
}

std::string encode_stations(const StationTable& stations) {
  std::string out;
  for (const StationRecord& r : stations) put_station(out, r);
  return out;
}

void stream_plan_file(const PlanArray& plan, const std::function<void(std::string_view)>& sink) {
  if (!plan.allocated()) return;
  // Every byte is stored before it is handed on: no need to clear the buffer.
  std::unique_ptr<char[]> chunk(new char[kPlanChunkBytes + kPlanBlock * kLargestPlanElement]);
  char* const begin = chunk.get();
  char* p = begin;
  auto n = static_cast<size_t>(plan.upper()) + 1;
  for (int axis : {kAxisX, kAxisY}) {
    const PlanTag* tags = plan.tags(axis);
    const double* values = plan.values(axis);
    for (size_t m = 0; m < n;) {
      if (m + kPlanBlock <= n && all_doubles(tags + m)) {
        for (size_t k = 0; k < kPlanBlock; ++k) {
          p = store_plan_element(p, PlanTag::kDouble, values[m + k]);
        }
        m += kPlanBlock;
      } else {
        p = store_plan_element(p, tags[m], values[m]);
        ++m;
      }
      if (static_cast<size_t>(p - begin) >= kPlanChunkBytes) {
        sink(std::string_view(begin, static_cast<size_t>(p - begin)));
        p = begin;
      }
    }
  }
  if (p != begin) sink(std::string_view(begin, static_cast<size_t>(p - begin)));
}

std::string encode_plan(const PlanArray& plan) {
  std::string out;
  if (plan.allocated()) {
    out.reserve(2 * (static_cast<size_t>(plan.upper()) + 1) * kLargestPlanElement);
  }
  stream_plan_file(plan, [&out](std::string_view piece) { out += piece; });
  return out;
}

void write_cell_file(const CellArray& cells, const std::filesystem::path& file) {
  replace_file_atomically(file, encode_cells(cells));
}

void write_station_file(const StationTable& stations, const std::filesystem::path& file) {
  replace_file_atomically(file, encode_stations(stations));
}

void write_plan_file(const PlanArray& plan, const std::filesystem::path& file) {
  AtomicFileWriter writer(file);
  stream_plan_file(plan, [&writer](std::string_view piece) { writer.write(piece); });
  writer.commit();
}

}  // namespace sc
