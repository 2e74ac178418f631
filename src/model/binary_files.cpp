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
  p = store_i16(p, c.value_a);
  p = store_i16(p, c.value_b);
  p = store_i16(p, c.value_c);
  p = store_i16(p, c.value_d);
  p = store_u8(p, c.signal_time);
  p = store_u8(p, c.approach_code);
  p = store_u8(p, c.scenery_code);
  p = store_u8(p, c.line_speed);
  p = store_u8(p, c.gradient_code);
  return store_u8(p, c.adhesion_code);
}

void put_station(std::string& out, const StationRecord& r) {
  put_u8(out, r.kind);
  put_i32(out, r.zone_start);
  put_i32(out, r.zone_end);
  put_i32(out, r.position);
  put_u8(out, r.flag_a);
  // A name never exceeds 65535 bytes: the loader refuses longer texts.
  put_u16(out, static_cast<uint16_t>(r.name.size()));
  out += r.name;
  put_i16(out, r.word_a);
  put_i16(out, r.word_b);
  put_i16(out, r.word_c);
  put_i16(out, r.word_d);
  put_i16(out, r.word_e);
  put_u8(out, r.byte_a);
  put_u8(out, r.byte_b);
  put_u8(out, r.byte_c);
  put_u8(out, r.byte_d);
  put_i32(out, r.time_of_day);
}

TrackCell get_cell(ByteReader& in) {
  TrackCell c;
  c.kind = in.u8();
  c.value_a = in.i16();
  c.value_b = in.i16();
  c.value_c = in.i16();
  c.value_d = in.i16();
  c.signal_time = in.u8();
  c.approach_code = in.u8();
  c.scenery_code = in.u8();
  c.line_speed = in.u8();
  c.gradient_code = in.u8();
  c.adhesion_code = in.u8();
  return c;
}

StationRecord get_station(ByteReader& in) {
  StationRecord r;
  r.kind = in.u8();
  r.zone_start = in.i32();
  r.zone_end = in.i32();
  r.position = in.i32();
  r.flag_a = in.u8();
  r.name = in.text(in.u16());
  r.word_a = in.i16();
  r.word_b = in.i16();
  r.word_c = in.i16();
  r.word_d = in.i16();
  r.word_e = in.i16();
  r.byte_a = in.u8();
  r.byte_b = in.u8();
  r.byte_c = in.u8();
  r.byte_d = in.u8();
  r.time_of_day = in.i32();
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
