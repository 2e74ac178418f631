#include "loader/keywords.h"
#include "loader/line_handlers.h"
#include "loader/record_checks.h"
#include "loader/runtime_failure.h"
#include "model/error_catalogue.h"

namespace sc {
namespace {

constexpr const char* kGeneralSection = "[generale]";
// Items containing a dash are skipped: ten in a row in the general section,
// two in the record section.
constexpr int kGeneralDashSkips = 10;

// Finds the general section. Returns kLeave (error 102) when the file ends first.
Next find_general_section(LoadContext& ctx) {
  ItemReader& in = ctx.in();
  std::optional<ItemSpot> skipped;
  while (true) {
    if (in.eof()) return ctx.leave_with(ErrorCode::kNoGeneralSection);
    std::string item = in.read_text();
    in.begin_record();
    if (in.eof()) return ctx.leave_with(ErrorCode::kNoGeneralSection);
    if (contains_any_case(item, kGeneralSection)) {
      ctx.general_heading = in.last_item();
      warn_before_general(ctx, skipped);
      return Next::kGoOn;
    }
    note_before_general(ctx, item, skipped);
  }
}

bool ends_general_section(const std::string& item) {
  size_t first = item.find_first_not_of(" \t");
  bool dash_first = first != std::string::npos && item[first] == '-';
  return !dash_first && contains_exact(item, "[") && contains_exact(item, "]");
}

Next read_general_section(LoadContext& ctx) {
  ItemReader& in = ctx.in();
  while (true) {
    if (in.eof()) return Next::kGoOn;
    ctx.currentLine = in.read_text();
    if (in.eof()) return Next::kGoOn;
    for (int i = 0; i < kGeneralDashSkips; ++i) {
      if (contains_exact(ctx.currentLine, "-")) ctx.currentLine = in.read_text();
    }
    std::string item = ctx.currentLine;
    begin_record(ctx, item);
    if (apply_general_keys(ctx, item) == Next::kLeave) return Next::kLeave;
    if (ends_general_section(item)) return Next::kGoOn;
    check_record(ctx, item);
  }
}

Next dispatch_record(LoadContext& ctx, const std::string& item) {
  Next next = Next::kGoOn;
  if (contains_any_case(item, "pendenza")) next = gradient_line(ctx);
  if (next == Next::kGoOn && contains_any_case(item, "curva") && ctx.state.planEnabled != 0) {
    next = curve_line(ctx, item);
  }
  if (next == Next::kGoOn && contains_any_case(item, "montagna")) next = mountain_line(ctx);
  if (next == Next::kGoOn && contains_any_case(item, "indicatori_v")) next = board_line(ctx);
  if (next == Next::kGoOn && contains_any_case(item, "indicat") &&
      contains_any_case(item, "cartello")) {
    next = signboard_line(ctx);
  }
  return next;
}

}  // namespace

Next load_line_source(LoadContext& ctx) {
  CompilerState& state = ctx.state;
  state.stations[kRouteRecord].name = state.routeName;
  state.stations[kScenarioRecord].name = state.scenarioCode;
  if (!ctx.sources.exists(SourceKind::kLine)) {
    ctx.record(ErrorCode::kNoLineSource);
    return Next::kLeave;
  }
  ctx.open(SourceKind::kLine);
  ctx.part = RecordPart::kGeneral;
  if (find_general_section(ctx) == Next::kLeave) return Next::kLeave;
  if (read_general_section(ctx) == Next::kLeave) return Next::kLeave;
  if (!state.has_cells()) return ctx.leave_with(ErrorCode::kNoRouteLength);

  ctx.progressive_order = order_progressives(state);
  state.mountainCount = 0;
  ctx.gradientCursor = 0;
  ctx.previousGradient = 0;
  ctx.planCursor = 2;
  ctx.signboardRecord = kFirstSignboardRecord;
  if (state.planEnabled != 0) plan_start(state);
  ctx.part = RecordPart::kLine;

  if (read_record_lines(ctx, dispatch_record) == Next::kLeave) return Next::kLeave;
  ctx.close();
  ctx.sources.remove(SourceKind::kLine);
  finish_gradients(ctx);
  finish_plan(ctx);
  return Next::kGoOn;
}

}  // namespace sc
