#include "loader/runtime_failure.h"
#include "loader/train_handlers.h"
#include "model/cell_geometry.h"
#include "model/narrowing.h"

namespace sc {
namespace {

constexpr int32_t kStationGrid = 50;
constexpr int32_t kLengthGrid = 100;
// Types from here on get a zone but leave no mark in the cells.
constexpr uint8_t kUnmarkedTypes = 25;
constexpr int32_t kShortStation = 600;   // shorter stations clear byteD
constexpr int32_t kMinimumGap = 350;     // between one zone and the next
constexpr int32_t kStopZoneTail = 150;   // zone end of types 5 and 6
constexpr int32_t kExtendedZone = 50;    // added to a centred zone when byteC is set
constexpr uint8_t kFirstApproachCode = 80;

bool is_stop_type(uint8_t type) { return type == 5 || type == 6; }
bool is_terminal_type(uint8_t type) { return type == 7 || type == 8; }

void compute_zone(StationRecord& r, int32_t length) {
  if (is_stop_type(r.kind)) {
    r.zoneStart = sub32(r.position, length);
    r.zoneEnd = add32(r.position, kStopZoneTail);
    r.byteC = 0;
  } else if (is_terminal_type(r.kind)) {
    r.zoneStart = sub32(r.position, length);
    r.zoneEnd = add32(r.position, length);
    r.byteC = 0;
  } else {
    r.zoneStart = round32(r.position - length / 2.0);
    int32_t end = round32(r.position + length / 2.0);
    r.zoneEnd = r.byteC != 0 ? add32(end, kExtendedZone) : end;
  }
}

void read_station_values(ItemReader& in, StationRecord& r) {
  r.flagA = in.read_uint8();
  r.byteD = in.read_uint8();
  r.byteC = in.read_uint8();
  r.wordA = in.read_int16();
  r.wordB = in.read_int16();
  r.byteA = in.read_uint8();
  r.wordC = in.read_int16();
  r.wordD = in.read_int16();
  r.wordE = in.read_int16();
  r.byteB = in.read_uint8();
  int32_t hours = in.read_int32();
  int32_t minutes = in.read_int32();
  int32_t seconds = in.read_int32();
  r.timeOfDay = add32(mul32(add32(mul32(hours, 60), minutes), 60), seconds);
  r.name = in.read_text();
}

// The four cells below the mark, while they lie past cell 1.
void write_approach_codes(CompilerState& state, int32_t zone_end) {
  for (int k = 1; k <= 4; ++k) {
    double cell = in_cells(zone_end) - k - 1;
    if (cell > 1) {
      state.cells[static_cast<size_t>(round_half_even(cell))].approachCode =
          static_cast<uint8_t>(kFirstApproachCode + k);
    }
  }
}

}  // namespace

Next station_line(LoadContext& ctx) {
  int32_t n = ctx.stationNumber;
  // A station never overwrites a signboard text.
  if (n > ctx.signboardLimit) return ctx.leave_with(ErrorCode::kStationTableFull);
  StationRecord& r = ctx.record_at(n);
  ItemReader& in = ctx.in();
  r.position = in.read_int32();
  int32_t position = r.position;
  if (beyond_cells(position, kStationMargin, ctx.state.cellUpper)) return ctx.beyond_end(position);
  if (position % kStationGrid != 0) return ctx.leave_with(ErrorCode::kStationGrid, position);
  r.kind = in.read_uint8();
  int32_t length = in.read_int32();
  if (length % kLengthGrid != 0) return ctx.leave_with(ErrorCode::kStationLength, position);
  read_station_values(in, r);
  compute_zone(r, length);
  if (length < kShortStation) r.byteD = 0;
  if (n == 1) {
    r.byteC = 0;
    r.byteD = 0;
  }
  bool marked = r.kind < kUnmarkedTypes;
  double mark = cell_before(r.zoneEnd);
  if (marked && mark > ctx.state.cellUpper) return ctx.beyond_end(position);
  if (marked && !is_stop_type(r.kind)) write_approach_codes(ctx.state, r.zoneEnd);
  if (marked) {
    if (!(in_cells(r.zoneEnd) - 1 > 1)) return ctx.leave_with(ErrorCode::kStationAtStart);
    TrackCell& cell = ctx.cell(static_cast<int32_t>(mark));
    cell.kind = kStationMark;
    cell.valueA = static_cast<int16_t>(n);
  }
  if (n > 1 && sub32(r.zoneStart, kMinimumGap) < ctx.record_at(n - 1).zoneEnd) {
    return ctx.leave_with(ErrorCode::kStationsTooClose, position);
  }
  ctx.stationNumber = ++n;
  if (n >= ctx.signboardLimit) return ctx.leave_with(ErrorCode::kStationTableFull);
  return Next::kGoOn;
}

}  // namespace sc
