#include "loader/stations.h"

#include <cstdio>
#include <string>

#include "loader/record_checks.h"
#include "loader/runtime_failure.h"
#include "model/cell_geometry.h"
#include "model/cell_layout.h"
#include "model/narrowing.h"
#include "model/reading_text.h"
#include "model/record_layout.h"
#include "model/windows_1252.h"

namespace sc {
namespace {

constexpr int32_t kStationGrid = 50;
constexpr int32_t kLengthGrid = 100;
// Types from here on get a zone but leave no mark in the cells.
constexpr uint8_t kUnmarkedTypes = 25;
constexpr int32_t kShortStation = 600;  // shorter stations clear value 2
constexpr int32_t kMinimumGap = 350;    // between one zone and the next
constexpr int32_t kStopZoneTail = 150;  // zone end of types 5 and 6
constexpr int32_t kExtendedZone = 50;   // added to a centred zone when value 3 is set

bool is_stop_type(uint8_t type) { return type == 5 || type == 6; }
bool is_terminal_type(uint8_t type) { return type == 7 || type == 8; }

// Every field goes into the station's record however its line ends: a
// value read before a failure stays stored, as it would have been written
// straight into the record.
class StationWriter {
 public:
  explicit StationWriter(StationRecord& record) : data(unpack_station(record)), record_(record) {}
  ~StationWriter() { pack(record_, data); }
  StationWriter(const StationWriter&) = delete;
  StationWriter& operator=(const StationWriter&) = delete;

  StationData data;

 private:
  StationRecord& record_;
};

void lay_out_zone(StationData& s, int32_t length) {
  if (is_stop_type(s.type)) {
    s.zone_start = sub32(s.position, length);
    s.zone_end = add32(s.position, kStopZoneTail);
    s.value3 = 0;
  } else if (is_terminal_type(s.type)) {
    s.zone_start = sub32(s.position, length);
    s.zone_end = add32(s.position, length);
    s.value3 = 0;
  } else {
    s.zone_start = round32(s.position - length / 2.0);
    int32_t end = round32(s.position + length / 2.0);
    s.zone_end = s.value3 != 0 ? add32(end, kExtendedZone) : end;
  }
}

void read_station_values(ItemReader& in, StationData& s) {
  s.value1 = in.read_uint8();
  s.value2 = in.read_uint8();
  s.value3 = in.read_uint8();
  s.value4 = in.read_int16();
  s.value5 = in.read_int16();
  s.value6 = in.read_uint8();
  s.value7 = in.read_int16();
  s.value8 = in.read_int16();
  s.value9 = in.read_int16();
  s.value10 = in.read_uint8();
  int32_t hours = in.read_int32();
  int32_t minutes = in.read_int32();
  int32_t seconds = in.read_int32();
  s.time_of_day = add32(mul32(add32(mul32(hours, 60), minutes), 60), seconds);
  s.name = in.read_text();
}

// The four cells below the mark, while they lie past cell 1.
void write_approach_codes(LoadContext& ctx, int32_t zone_end) {
  bool warned = false;
  for (int k = 1; k <= 4; ++k) {
    double cell = in_cells(zone_end) - k - 1;
    if (cell > 1) {
      auto index = static_cast<int32_t>(round_half_even(cell));
      uint8_t before = ctx.cell(index).approach_code;
      ctx.cell(index).approach_code = station_approach_code(k);
      warned = ctx.note_approach(index, before, warned) || warned;
    }
  }
}

// Stations come in route order; one placed before the previous one is
// refused as too close, which this says plainly first.
void warn_order(LoadContext& ctx, int n, int32_t position) {
  if (n <= 1) return;
  int32_t previous = unpack_station(ctx.record_at(n - 1)).position;
  if (position >= previous) return;
  ctx.warn(kWarnOutOfOrder,
           "station at " + std::to_string(position) + " m comes before the previous station at " +
               std::to_string(previous) + " m; stations must be listed in route order",
           1);
}

// A timetable runs forward: a timed station earlier than the timed one
// before it is most likely a typing slip. A step back of more than half a
// day is taken as the run passing midnight.
constexpr int32_t kHalfDay = 12 * 3600;
constexpr size_t kHoursItem = 14;

void warn_timetable_order(LoadContext& ctx, int32_t time) {
  if (time == 0) return;  // 0, 0, 0: no time
  std::optional<int32_t> before = ctx.diag.train.previous_time;
  ItemSpot before_item = ctx.diag.train.previous_time_item;
  ctx.diag.train.previous_time = time;
  ctx.diag.train.previous_time_item = ctx.in().record_item(kHoursItem);
  if (!before || time >= *before || *before - time > kHalfDay || time < 0 || *before < 0) return;
  Warning w;
  static_cast<SourceSpot&>(w) = ctx.spot_of(kHoursItem);
  w.name = kWarnTimetableOrder;
  w.text = "the station's time " + clock_text(time) + " is earlier than the time " +
           clock_text(*before) + " of the timed station before it; stored as written";
  w.notes.push_back(
      Note{ctx.spot_at(SourceKind::kTrain, before_item), "the earlier station's time is here"});
  ctx.warn(w);
}

// Approach codes at cells 0 and 1 are left out.
void warn_lost_approach(LoadContext& ctx, int32_t zone_end) {
  int lost = 0;
  for (int k = 1; k <= 4; ++k) lost += zone_end / 50.0 - k - 1 > 1 ? 0 : 1;
  if (lost == 0) return;
  ctx.warn(kWarnOutsideCells,
           std::to_string(lost) +
               " of the station's 4 approach codes would lie in the first two "
               "cells and are left out",
           1);
}

// Position, type and length, each tested as soon as it is read.
Next read_placement(LoadContext& ctx, int n, StationData& s, int32_t& length) {
  ItemReader& in = ctx.in();
  s.position = in.read_int32();
  int32_t position = s.position;
  warn_order(ctx, n, position);
  if (beyond_cells(position, kStationMargin, ctx.state.cell_upper)) return ctx.beyond_end(position);
  if (position % kStationGrid != 0) return ctx.leave_with(ErrorCode::kStationGrid, position);
  s.type = in.read_uint8();
  length = in.read_int32();
  if (length % kLengthGrid != 0) return ctx.leave_with(ErrorCode::kStationLength, position);
  return Next::kGoOn;
}

// The first station and a short one clear value 2; the first also value 3.
void clear_short_values(int n, StationData& s, int32_t length) {
  if (length < kShortStation) s.value2 = 0;
  if (n == 1) {
    s.value3 = 0;
    s.value2 = 0;
  }
}

// A marked station's approach codes and the mark on the last cell of its zone.
Next mark_station(LoadContext& ctx, int n, const StationData& s) {
  if (s.type >= kUnmarkedTypes) return Next::kGoOn;
  double mark = cell_before(s.zone_end);
  if (mark > ctx.state.cell_upper) return ctx.beyond_end(s.position);
  if (!is_stop_type(s.type)) {
    write_approach_codes(ctx, s.zone_end);
    warn_lost_approach(ctx, s.zone_end);
  }
  if (!(in_cells(s.zone_end) - 1 > 1)) return ctx.leave_with(ErrorCode::kStationAtStart);
  // The mark is written over whatever holds the cell.
  auto cell = static_cast<int32_t>(mark);
  if (!ctx.cell(cell).is_free()) ctx.warn_overwrite(cell, "what it held is lost");
  pack(ctx.cell(static_cast<int32_t>(mark)), StationMarkCell{static_cast<int16_t>(n)});
  ctx.claim(static_cast<int32_t>(mark));
  return Next::kGoOn;
}

// Each zone starts at least 350 m after the previous one ends.
bool too_close(LoadContext& ctx, int n, const StationData& s) {
  return n > 1 && sub32(s.zone_start, kMinimumGap) < unpack_station(ctx.record_at(n - 1)).zone_end;
}

}  // namespace

Next station_record(LoadContext& ctx, const std::string& /*item*/) {
  int32_t n = ctx.train.station_number;
  // A station never overwrites a signboard text.
  if (n > ctx.train.signboard_limit) return ctx.leave_with(ErrorCode::kStationTableFull);
  {
    StationWriter station(ctx.record_at(n));
    StationData& s = station.data;
    int32_t length = 0;
    Next next = read_placement(ctx, n, s, length);
    if (next != Next::kGoOn) return next;
    read_station_values(ctx.in(), s);
    warn_timetable_order(ctx, s.time_of_day);
    lay_out_zone(s, length);
    clear_short_values(n, s, length);
    next = mark_station(ctx, n, s);
    if (next != Next::kGoOn) return next;
    if (too_close(ctx, n, s)) return ctx.leave_with(ErrorCode::kStationsTooClose, s.position);
  }
  ctx.train.station_number = ++n;
  if (n >= ctx.train.signboard_limit) return ctx.leave_with(ErrorCode::kStationTableFull);
  return Next::kGoOn;
}

}  // namespace sc
