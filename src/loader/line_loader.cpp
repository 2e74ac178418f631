/*
 * Drives the line source. It finds the general section and reads its records until a bracketed
 * heading ends it. It then orders the kilometre progressives, resets the line cursors and the
 * mountain count, and hands the rest of the file to the record loop. The route's cells must exist
 * once the general section is read, or the load leaves with an error. finish_line_source runs
 * afterwards and fills the gradients, then the plan, to the route's end.
 */
#include "loader/line_loader.h"

#include <algorithm>

#include "loader/curves.h"
#include "loader/gradients.h"
#include "loader/keywords.h"
#include "loader/order_progressives.h"
#include "loader/record_checks.h"
#include "loader/record_loop.h"
#include "loader/runtime_failure.h"
#include "model/error_catalogue.h"

namespace sc {
namespace {

// Items containing a dash are skipped: ten in a row in the general section,
// two in the record section.
constexpr int kGeneralDashSkips = 10;

// A heading holds both brackets and does not start, after blanks, with a dash. A dashed item is
// still passed over, even if it holds brackets.
bool ends_general_section(const std::string& item) {
  size_t first = item.find_first_not_of(" \t");
  bool dash_first = first != std::string::npos && item[first] == '-';
  return !dash_first && contains_exact(item, "[") && contains_exact(item, "]");
}

Next read_general_section(LoadContext& ctx) {
  ItemReader& in = ctx.in();
  while (true) {
    if (in.eof()) return Next::kGoOn;
    std::string item = in.read_text();
    if (in.eof()) return Next::kGoOn;
    // Each pass replaces a dash-holding item with the next item read, so up to ten such items in a
    // row are passed over. An eleventh would be dispatched as a record.
    for (int i = 0; i < kGeneralDashSkips; ++i) {
      if (contains_exact(item, "-")) item = in.read_text();
    }
    begin_record(ctx, item);
    if (dispatch_record(ctx, item) == Next::kLeave) return Next::kLeave;
    // The heading is dispatched before this test, so the record that ends the section is still
    // handled but skips check_record.
    if (ends_general_section(item)) return Next::kGoOn;
    check_record(ctx, item);
  }
}

// A progressive line whose triple the ordering replaced by zeros.
void warn_dropped_progressives(LoadContext& ctx) {
  const ProgressiveSources& order = ctx.diag.progressive_order;
  for (int i = 0; i < 3; ++i) {
    const std::optional<ItemSpot>& item = ctx.diag.progressive_items[static_cast<size_t>(i)];
    if (!item || std::find(order.begin(), order.end(), i) != order.end()) continue;
    ctx.warn(kWarnOutOfRange,
             "this kilometre progressive is not stored: ordering the three by their starts "
             "(or, when the starts add up to 0, by the first post above 0) stores all of them "
             "as 0",
             ctx.spot_at(SourceKind::kLine, *item));
  }
}

}  // namespace

Next load_line_source(LoadContext& ctx) {
  CompilerState& state = ctx.state;
  state.stations[kRouteRecord].name = state.route_name;
  state.stations[kScenarioRecord].name = state.scenario_code;
  if (!ctx.sources.exists(SourceKind::kLine)) {
    ctx.record(ErrorCode::kNoLineSource);
    return Next::kLeave;
  }
  ctx.open(SourceKind::kLine);
  ctx.part = RecordPart::kGeneral;
  if (!find_general_section(ctx, false)) return ctx.leave_with(ErrorCode::kNoGeneralSection);
  ctx.diag.general_heading = ctx.in().last_item();
  if (read_general_section(ctx) == Next::kLeave) return Next::kLeave;
  if (!state.has_cells()) return ctx.leave_with(ErrorCode::kNoRouteLength);

  ctx.diag.progressive_order = order_progressives(state);
  warn_dropped_progressives(ctx);
  state.mountain_count = 0;
  ctx.line = LineCursors{};
  if (ctx.run.with_plan) plan_start(state);
  ctx.part = RecordPart::kLine;

  return read_record_lines(ctx) == Next::kLeave ? Next::kLeave : Next::kGoOn;
}

void finish_line_source(LoadContext& ctx) {
  finish_gradients(ctx);
  finish_plan(ctx);
}

}  // namespace sc
