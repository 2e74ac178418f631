#include "loader/keywords.h"
#include "loader/runtime_failure.h"
#include "loader/train_handlers.h"
#include "model/cell_geometry.h"
#include "model/narrowing.h"

namespace sc {
namespace {

constexpr int32_t kSpeedUnit = 5;  // line speeds are stored in 5 km/h steps
constexpr int32_t kProgressiveGrid = 50;

uint8_t speed_code(int32_t speed) {
  double code = round_half_even(speed / static_cast<double>(kSpeedUnit));
  if (code < 0 || code > UINT8_MAX) throw RuntimeFailure();
  return static_cast<uint8_t>(code);
}

void write_speed(LoadContext& ctx) {
  uint8_t code = speed_code(ctx.previousSpeed);
  if (ctx.speedCursor <= ctx.state.cellUpper) ctx.cell(ctx.speedCursor).lineSpeed = code;
  ++ctx.speedCursor;
}

void write_adhesion(LoadContext& ctx) {
  if (ctx.adhesionCursor <= ctx.state.cellUpper) {
    ctx.cell(ctx.adhesionCursor).adhesionCode = low8(ctx.previousAdhesion);
  }
  ++ctx.adhesionCursor;
}

// The previous speed holds up to the cell before this point's.
Next speed_point(LoadContext& ctx) {
  int32_t p = ctx.in().read_int32();
  int32_t v = ctx.in().read_int32();
  if (beyond_cells(p, kObjectMargin, ctx.state.cellUpper)) return ctx.beyond_end(p);
  double n = cell_of(p);
  if (n >= 1) {
    do {
      if (ctx.speedCursor >= ctx.state.cellUpper) break;
      write_speed(ctx);
    } while (ctx.speedCursor < n);
  }
  ctx.previousSpeed = v;
  return Next::kGoOn;
}

Next adhesion_point(LoadContext& ctx) {
  int32_t p = ctx.in().read_int32();
  int32_t a = ctx.in().read_int32();
  if (beyond_cells(p, kObjectMargin, ctx.state.cellUpper)) return ctx.beyond_end(p);
  double n = cell_of(p);
  if (n >= 1) {
    do {
      write_adhesion(ctx);
    } while (ctx.adhesionCursor < n);
  }
  ctx.previousAdhesion = a;
  return Next::kGoOn;
}

Next clock_line(LoadContext& ctx) {
  StationRecord& r = ctx.record_at(kScenarioRecord);
  r.wordC = ctx.in().read_int16();
  r.wordD = ctx.in().read_int16();
  r.wordE = ctx.in().read_int16();
  return Next::kGoOn;
}

// Every kind an item matches is handled, in this order.
Next dispatch_train_record(LoadContext& ctx, const std::string& item) {
  auto has = [&item](const char* keyword) { return contains_any_case(item, keyword); };
  Next next = Next::kGoOn;
  auto run = [&next](bool matches, auto&& handler) {
    if (next == Next::kGoOn && matches) next = handler();
  };
  run(has("frenata") && has("massa"), [&] {
    ctx.record_at(kTrainRecord).zoneStart = ctx.in().read_int32();
    return Next::kGoOn;
  });
  run(has("vetture"), [&] {
    ctx.record_at(kTrainRecord).position = ctx.in().read_int32();
    return Next::kGoOn;
  });
  run(has("velocit"), [&] { return speed_point(ctx); });
  run(has("aderenza"), [&] { return adhesion_point(ctx); });
  run(has("orologio"), [&] { return clock_line(ctx); });
  run(has("sabbia"), [&] {
    ctx.record_at(kScenarioRecord).wordA = ctx.in().read_int16();
    return Next::kGoOn;
  });
  run(has("segnale"), [&] { return signal_line(ctx); });
  run(has("rallentamento"), [&] { return slowdown_line(ctx); });
  run(has("abbattimento"), [&] { return reduction_line(ctx); });
  run(has("stazione"), [&] { return station_line(ctx); });
  return next;
}

void find_train_start(LoadContext& ctx) {
  ItemReader& in = ctx.in();
  while (!in.eof()) {
    std::string item = in.read_text();
    if (in.eof() || contains_any_case(item, "[generale]")) return;
  }
}

bool off_grid(int32_t value) { return value % kProgressiveGrid != 0; }

void end_processing(LoadContext& ctx) {
  ctx.close();
  ctx.sources.remove(SourceKind::kTrain);
  int32_t last = ctx.state.cellUpper - 2;
  do {
    write_speed(ctx);
  } while (ctx.speedCursor < last);
  do {
    write_adhesion(ctx);
  } while (ctx.adhesionCursor < last);
  for (int record : {kProgressiveTreRecord, kProgressiveDueRecord, kProgressiveUnoRecord}) {
    const StationRecord& r = ctx.record_at(record);
    if (off_grid(r.zoneStart) || off_grid(r.zoneEnd)) {
      ctx.record(ErrorCode::kProgressive);
      return;
    }
  }
}

}  // namespace

void load_train_source(LoadContext& ctx) {
  ctx.last_kind = SourceKind::kTrain;
  if (!ctx.sources.exists(SourceKind::kTrain)) throw RuntimeFailure();
  ctx.open(SourceKind::kTrain);
  find_train_start(ctx);
  ctx.speedCursor = 0;
  ctx.adhesionCursor = 0;
  ctx.previousSpeed = 0;
  ctx.previousAdhesion = 0;
  ctx.stationNumber = 1;
  ctx.signboardLimit = ctx.signboardRecord;
  if (read_record_lines(ctx, dispatch_train_record) == Next::kLeave) return;
  end_processing(ctx);
}

}  // namespace sc
