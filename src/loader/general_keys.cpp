#include "loader/keywords.h"
#include "loader/line_handlers.h"
#include "model/cell_geometry.h"

namespace sc {
namespace {

// Signal repetition: distances on the 50 m grid.
constexpr int32_t kRepetitionGrid = 50;

void size_arrays(CompilerState& state, int32_t length) {
  state.planUpper = length + kRouteMargin;
  state.cellUpper = static_cast<int32_t>(cell_of(length + kRouteMargin));
  state.cells.assign(static_cast<size_t>(state.cellUpper) + 1, TrackCell{});
  if (state.planEnabled != 0) state.plan.allocate(state.planUpper);
}

Next route_length(LoadContext& ctx) {
  int32_t length = ctx.in().read_int32();
  ctx.record_at(kTrainRecord).zoneEnd = length;
  if (length < 0 || length > kMaxRouteLength) return ctx.leave_with(ErrorCode::kRouteLength);
  size_arrays(ctx.state, length);
  return Next::kGoOn;
}

void read_triple(LoadContext& ctx, int record) {
  StationRecord& r = ctx.record_at(record);
  r.zoneStart = ctx.in().read_int32();
  ctx.progressive_items[static_cast<size_t>(kProgressiveUnoRecord - record)] = ctx.in().last_item();
  r.zoneEnd = ctx.in().read_int32();
  r.position = ctx.in().read_int32();
}

Next signal_repetition(LoadContext& ctx, const std::string& item) {
  StationRecord& r = ctx.record_at(kScenarioRecord);
  r.zoneStart = ctx.in().read_int32();
  r.zoneEnd = ctx.in().read_int32();
  if (r.zoneStart % kRepetitionGrid != 0) return ctx.leave_with(ErrorCode::kRepetitionStart);
  if (r.zoneEnd % kRepetitionGrid != 0) return ctx.leave_with(ErrorCode::kRepetitionEnd);
  if (contains_exact(item, "4")) {
    r.position = 4;
  } else if (contains_exact(item, "9")) {
    r.position = 9;
  } else {
    return ctx.leave_with(ErrorCode::kRepetitionCode);
  }
  if (r.zoneEnd == 0) r.position = 0;
  return Next::kGoOn;
}

bool has_both(const std::string& item, const char* a, const char* b) {
  return contains_exact(item, a) && contains_exact(item, b);
}

}  // namespace

// The route length is matched in any case, every other key in exact case.
Next apply_general_keys(LoadContext& ctx, const std::string& item) {
  if (contains_any_case(item, "percorso") && contains_any_case(item, "lunghezza")) {
    if (route_length(ctx) == Next::kLeave) return Next::kLeave;
  }
  if (has_both(item, "tre", "progressiva")) read_triple(ctx, kProgressiveTreRecord);
  if (has_both(item, "due", "progressiva")) read_triple(ctx, kProgressiveDueRecord);
  if (has_both(item, "uno", "progressiva")) read_triple(ctx, kProgressiveUnoRecord);
  if (has_both(item, "sfondo", "uno")) ctx.record_at(kRouteRecord).zoneStart = ctx.in().read_int32();
  if (has_both(item, "sfondo", "due")) ctx.record_at(kRouteRecord).position = ctx.in().read_int32();
  if (has_both(item, "sfondo", "tre")) ctx.record_at(kRouteRecord).zoneEnd = ctx.in().read_int32();
  if (has_both(item, "segnali", "ripetizione")) return signal_repetition(ctx, item);
  return Next::kGoOn;
}

}  // namespace sc
