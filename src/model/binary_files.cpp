#include "model/binary_files.h"

#include <cstdint>
#include <utility>

#include "model/byte_reader.h"
#include "model/byte_writer.h"
#include "platform/atomic_file.h"

namespace sc {
namespace {

char* store_cell(char* p, const TrackCell& c) {
  p = store_u8(p, c.kind);
  p = store_i16(p, c.valueA);
  p = store_i16(p, c.valueB);
  p = store_i16(p, c.valueC);
  p = store_i16(p, c.valueD);
  p = store_u8(p, c.signalTime);
  p = store_u8(p, c.approachCode);
  p = store_u8(p, c.sceneryCode);
  p = store_u8(p, c.lineSpeed);
  p = store_u8(p, c.gradientCode);
  return store_u8(p, c.adhesionCode);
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

TrackCell get_cell(ByteReader& in) {
  TrackCell c;
  c.kind = in.u8();
  c.valueA = in.i16();
  c.valueB = in.i16();
  c.valueC = in.i16();
  c.valueD = in.i16();
  c.signalTime = in.u8();
  c.approachCode = in.u8();
  c.sceneryCode = in.u8();
  c.lineSpeed = in.u8();
  c.gradientCode = in.u8();
  c.adhesionCode = in.u8();
  return c;
}

StationRecord get_station(ByteReader& in) {
  StationRecord r;
  r.kind = in.u8();
  r.zoneStart = in.i32();
  r.zoneEnd = in.i32();
  r.position = in.i32();
  r.flagA = in.u8();
  r.name = in.text(in.u16());
  r.wordA = in.i16();
  r.wordB = in.i16();
  r.wordC = in.i16();
  r.wordD = in.i16();
  r.wordE = in.i16();
  r.byteA = in.u8();
  r.byteB = in.u8();
  r.byteC = in.u8();
  r.byteD = in.u8();
  r.timeOfDay = in.i32();
  return r;
}

struct PlanElement {
  PlanTag tag = PlanTag::kEmpty;
  double value = 0.0;
};

// False for a tag the plan never holds or a payload cut short.
bool get_plan_element(ByteReader& in, PlanElement& e, uint16_t& tag) {
  tag = in.u16();
  switch (tag) {
    case static_cast<uint16_t>(PlanTag::kEmpty): e = {PlanTag::kEmpty, 0.0}; break;
    case static_cast<uint16_t>(PlanTag::kInt16):
      e = {PlanTag::kInt16, static_cast<double>(in.i16())};
      break;
    case static_cast<uint16_t>(PlanTag::kDouble): e = {PlanTag::kDouble, in.f64()}; break;
    default: return false;
  }
  return in.ok();
}

bool fail(std::string* err, std::string reason) {
  *err = std::move(reason);
  return false;
}

// Elements are counted first so that the array is sized once.
bool count_plan_elements(std::string_view bytes, size_t* count, std::string* err) {
  ByteReader in(bytes);
  PlanElement e;
  uint16_t tag = 0;
  *count = 0;
  while (!in.at_end()) {
    size_t at = in.position();
    if (!get_plan_element(in, e, tag)) {
      if (!in.ok()) {
        return fail(err, "the element at byte " + std::to_string(at) + " is cut short");
      }
      return fail(err, "the element at byte " + std::to_string(at) + " has the tag " +
                           std::to_string(tag) + ", not 0, 2 or 5");
    }
    ++*count;
  }
  return true;
}

}  // namespace

// Stored through a pointer: a 1,000 km route has 21,000 cells.
std::string encode_cells(const CellArray& cells) {
  std::string out(cells.size() * kCellRecordSize, '\0');
  char* p = out.data();
  for (const TrackCell& c : cells) p = store_cell(p, c);
  return out;
}

std::string encode_stations(const StationTable& stations) {
  size_t size = 0;
  for (const StationRecord& r : stations) size += kStationRecordFixedSize + r.name.size();
  std::string out;
  out.reserve(size);
  for (const StationRecord& r : stations) put_station(out, r);
  return out;
}

bool decode_cells(std::string_view bytes, CellArray* cells, std::string* err) {
  if (bytes.empty() || bytes.size() % kCellRecordSize != 0) {
    return fail(err, std::to_string(bytes.size()) + " bytes are not a whole, non-zero number of " +
                         std::to_string(kCellRecordSize) + "-byte cells");
  }
  cells->assign(bytes.size() / kCellRecordSize, TrackCell{});
  ByteReader in(bytes);
  for (TrackCell& c : *cells) c = get_cell(in);
  return true;
}

bool decode_stations(std::string_view bytes, StationTable* stations, std::string* err) {
  *stations = StationTable{};
  ByteReader in(bytes);
  for (int i = 0; i < kStationRecordCount; ++i) {
    size_t at = in.position();
    (*stations)[i] = get_station(in);
    if (!in.ok()) {
      return fail(err, "record " + std::to_string(i) + ", from byte " + std::to_string(at) +
                           ", is cut short by the end of the file");
    }
  }
  if (!in.at_end()) {
    return fail(err, std::to_string(bytes.size() - in.position()) + " bytes follow record " +
                         std::to_string(kStationRecordCount - 1) + ", the last one");
  }
  return true;
}

bool decode_plan(std::string_view bytes, PlanPoints* plan, std::string* err) {
  size_t count = 0;
  if (!count_plan_elements(bytes, &count, err)) return false;
  if (count == 0 || count % 2 != 0) {
    return fail(err, std::to_string(count) + " elements do not make two equal, non-empty halves");
  }
  size_t half = count / 2;
  if (half - 1 > static_cast<size_t>(INT32_MAX)) return fail(err, "too many elements");
  *plan = PlanPoints(static_cast<int32_t>(half - 1));
  ByteReader in(bytes);
  PlanElement e;
  uint16_t tag = 0;
  for (int axis : {kAxisX, kAxisY}) {
    for (int32_t m = 0; m <= plan->upper(); ++m) {
      get_plan_element(in, e, tag);
      if (e.tag == PlanTag::kInt16) plan->set_int16(m, axis, static_cast<int16_t>(e.value));
      if (e.tag == PlanTag::kDouble) plan->set_double(m, axis, e.value);
    }
  }
  return true;
}

void write_cell_file(const CellArray& cells, const std::filesystem::path& file) {
  replace_file_atomically(file, encode_cells(cells));
}

void write_station_file(const StationTable& stations, const std::filesystem::path& file) {
  replace_file_atomically(file, encode_stations(stations));
}

}  // namespace sc
