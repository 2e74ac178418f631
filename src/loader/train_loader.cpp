#include "loader/train_loader.h"

#include "loader/keywords.h"
#include "loader/record_checks.h"
#include "loader/record_loop.h"
#include "loader/runtime_failure.h"
#include "model/cell_geometry.h"
#include "model/narrowing.h"
#include "model/record_layout.h"
#include "model/stretch_codes.h"

namespace sc {
namespace {

constexpr int32_t kProgressiveGrid = 50;

// The speed is checked when it is written out, which is while a later record
// is read: the failure names the item that gave it.
uint8_t speed_code(int32_t speed, const ItemSpot& from) {
  std::optional<uint8_t> code = line_speed_code(speed);
  if (!code) {
    throw RuntimeFailure(from, "line speed " + std::to_string(speed) + " km/h is outside 0 to " +
                                   std::to_string(kMaxLineSpeedKmh));
  }
  return *code;
}

void write_speed(LoadContext& ctx) {
  uint8_t code = speed_code(ctx.train.previous_speed, ctx.diag.train.previous_speed_item);
  if (ctx.train.speed_cursor <= ctx.state.cell_upper)
    ctx.cell(ctx.train.speed_cursor).line_speed = code;
  ++ctx.train.speed_cursor;
}

void write_adhesion(LoadContext& ctx) {
  if (ctx.train.adhesion_cursor <= ctx.state.cell_upper) {
    ctx.cell(ctx.train.adhesion_cursor).adhesion_code = adhesion_code(ctx.train.previous_adhesion);
  }
  ++ctx.train.adhesion_cursor;
}

// The previous speed holds up to the cell before this point's.
Next speed_point(LoadContext& ctx) {
  int32_t p = ctx.in().read_int32();
  int32_t v = ctx.in().read_int32();
  if (beyond_cells(p, kObjectMargin, ctx.state.cell_upper)) return ctx.beyond_end(p);
  double n = cell_of(p);
  warn_backwards(ctx, "speed point", p, ctx.train.speed_cursor, n, ctx.train.speed_points++ > 0);
  if (n >= 1) {
    do {
      if (ctx.train.speed_cursor >= ctx.state.cell_upper) break;
      write_speed(ctx);
    } while (ctx.train.speed_cursor < n);
  }
  ctx.train.previous_speed = v;
  ctx.diag.train.previous_speed_item = ctx.in().record_item(2);
  return Next::kGoOn;
}

Next adhesion_point(LoadContext& ctx) {
  int32_t p = ctx.in().read_int32();
  int32_t a = ctx.in().read_int32();
  if (beyond_cells(p, kObjectMargin, ctx.state.cell_upper)) return ctx.beyond_end(p);
  double n = cell_of(p);
  warn_backwards(ctx, "adhesion point", p, ctx.train.adhesion_cursor, n,
                 ctx.train.adhesion_points++ > 0);
  if (n >= 1) {
    do {
      write_adhesion(ctx);
    } while (ctx.train.adhesion_cursor < n);
  }
  ctx.train.previous_adhesion = a;
  return Next::kGoOn;
}

}  // namespace

Next braked_mass_record(LoadContext& ctx, const std::string& /*item*/) {
  StationRecord& r = ctx.record_at(kTrainRecord);
  TrainData train = unpack_train(r);
  train.braked_mass = ctx.in().read_int32();
  pack(r, train);
  return Next::kGoOn;
}

Next coach_record(LoadContext& ctx, const std::string& /*item*/) {
  StationRecord& r = ctx.record_at(kTrainRecord);
  TrainData train = unpack_train(r);
  train.coaches = ctx.in().read_int32();
  pack(r, train);
  return Next::kGoOn;
}

Next speed_record(LoadContext& ctx, const std::string& /*item*/) { return speed_point(ctx); }

Next adhesion_record(LoadContext& ctx, const std::string& /*item*/) { return adhesion_point(ctx); }

// Each value is stored as soon as it is read: a later unreadable one leaves
// the earlier ones in place.
Next clock_record(LoadContext& ctx, const std::string& /*item*/) {
  StationRecord& r = ctx.record_at(kScenarioRecord);
  ScenarioData scenario = unpack_scenario(r);
  for (int16_t ScenarioData::*part :
       {&ScenarioData::clock_hours, &ScenarioData::clock_minutes, &ScenarioData::clock_seconds}) {
    scenario.*part = ctx.in().read_int16();
    pack(r, scenario);
  }
  return Next::kGoOn;
}

Next sand_record(LoadContext& ctx, const std::string& /*item*/) {
  StationRecord& r = ctx.record_at(kScenarioRecord);
  ScenarioData scenario = unpack_scenario(r);
  scenario.sand = ctx.in().read_int16();
  pack(r, scenario);
  return Next::kGoOn;
}

namespace {

bool find_train_start(LoadContext& ctx) { return find_general_section(ctx, true); }

bool off_grid(int32_t value) { return value % kProgressiveGrid != 0; }

// The item after `spot` on its line in the line file (`spot` when none).
ItemSpot next_value(const LoadContext& ctx, ItemSpot spot) {
  std::string_view bytes = ctx.source_bytes[static_cast<int>(SourceKind::kLine)];
  size_t at = spot.offset;
  while (at < bytes.size() && bytes[at] != ',' && bytes[at] != '\r' && bytes[at] != '\n') ++at;
  if (at >= bytes.size() || bytes[at] != ',') return spot;
  ++at;
  while (at < bytes.size() && (bytes[at] == ' ' || bytes[at] == '\t')) ++at;
  spot.offset = at;
  return spot;
}

// Error 2 at the line file's item that gave the value: its triple's
// `source` line, the start (the first value) or the end (the second).
void record_progressive_error(LoadContext& ctx, int source, bool start) {
  RecordedError e = ctx.located(ErrorCode::kProgressive, std::nullopt);
  constexpr const char* kNames[] = {"uno", "due", "tre"};
  std::optional<ItemSpot> first =
      source == kZeroed ? std::nullopt : ctx.diag.progressive_items[static_cast<size_t>(source)];
  if (first) {
    e.detail = std::string("the ") + (start ? "start" : "end") + " of the \"" + kNames[source] +
               "\" progressive";
    SourceSpot at = ctx.spot_at(SourceKind::kLine, *first);
    if (!start) at = ctx.spot_at(SourceKind::kLine, next_value(ctx, *first));
    static_cast<SourceSpot&>(e) = at;
  }
  record_error(ctx.run, std::move(e));
}

}  // namespace

void finish_train_source(LoadContext& ctx) {
  int32_t last = ctx.state.cell_upper - 2;
  do {
    write_speed(ctx);
  } while (ctx.train.speed_cursor < last);
  do {
    write_adhesion(ctx);
  } while (ctx.train.adhesion_cursor < last);
  const int records[3] = {kProgressiveTreRecord, kProgressiveDueRecord, kProgressiveUnoRecord};
  for (int i = 0; i < 3; ++i) {
    ProgressiveData progressive = unpack_progressive(ctx.record_at(records[i]));
    if (off_grid(progressive.start) || off_grid(progressive.post)) {
      record_progressive_error(ctx, ctx.diag.progressive_order[static_cast<size_t>(i)],
                               off_grid(progressive.start));
      return;
    }
  }
}

Next load_train_source(LoadContext& ctx) {
  ctx.last_kind = SourceKind::kTrain;
  if (!ctx.sources.exists(SourceKind::kTrain)) {
    throw RuntimeFailure(RuntimeFailure::Where::kNoSource,
                         "no train file \"" + ctx.display_name(SourceKind::kTrain) + "\"");
  }
  ctx.open(SourceKind::kTrain);
  ctx.part = RecordPart::kTrain;
  ctx.diag.current_record = nullptr;
  bool started = find_train_start(ctx);
  ItemSpot heading = ctx.in().last_item();
  if (!started) {
    Warning w;
    static_cast<SourceSpot&>(w) = ctx.spot_at(SourceKind::kTrain, ItemSpot{});
    w.name = kWarnMissingGeneral;
    w.text =
        "the train file has no [generale] item; nothing in it is read: the scenario has "
        "no station, no signal, and line speed and adhesion 0 everywhere";
    // The heading goes first, ended as the file's own lines are.
    std::string_view bytes = ctx.source_bytes[static_cast<int>(SourceKind::kTrain)];
    bool crlf =
        bytes.find("\r\n") != std::string_view::npos || bytes.find('\n') == std::string_view::npos;
    w.fixes.push_back(Fix{"add [generale] as the first line", w, 0,
                          std::string("[generale]") + (crlf ? "\r\n" : "\n")});
    ctx.warn(w);
  }
  ctx.train = TrainCursors{};
  ctx.diag.train = TrainNotes{};
  ctx.train.signboard_limit = ctx.line.signboard_record;
  Next next = read_record_lines(ctx);
  // Lines were written, but every one of them was passed over.
  if (started && ctx.diag.train_records == 0 && ctx.diag.train_passed_over > 0) {
    ctx.warn(kWarnNoTrainRecords,
             "the train file gives no record the loader reads, only lines it passes over: the "
             "scenario has no station, no signal, and line speed and adhesion 0 everywhere",
             ctx.spot_at(SourceKind::kTrain, heading));
  }
  return next == Next::kLeave ? Next::kLeave : Next::kGoOn;
}

}  // namespace sc
