#include "loader/general_keys.h"

#include "loader/keywords.h"
#include "model/cell_geometry.h"
#include "model/record_layout.h"

namespace sc {
namespace {

// Signal repetition: distances on the 50 m grid.
constexpr int32_t kRepetitionGrid = 50;

void size_arrays(CompilerState& state, int32_t length, bool with_plan) {
  state.plan_upper = length + kRouteMargin;
  state.cell_upper = static_cast<int32_t>(cell_of(length + kRouteMargin));
  state.cells.assign(static_cast<size_t>(state.cell_upper) + 1, TrackCell{});
  if (with_plan) state.plan.start(state.plan_upper);
}

void read_progressive(LoadContext& ctx, int record) {
  ProgressiveData progressive;
  ItemReader& in = ctx.in();
  StationRecord& r = ctx.record_at(record);
  // Each value is stored as soon as it is read: a later unreadable one
  // leaves the earlier ones in place.
  progressive = unpack_progressive(r);
  progressive.start = in.read_int32();
  pack(r, progressive);
  ctx.diag.progressive_items[static_cast<size_t>(kProgressiveUnoRecord - record)] = in.last_item();
  progressive.post = in.read_int32();
  pack(r, progressive);
  progressive.add = in.read_int32();
  pack(r, progressive);
}

Next read_backdrop(LoadContext& ctx, int32_t RouteData::*backdrop) {
  StationRecord& r = ctx.record_at(kRouteRecord);
  RouteData route = unpack_route(r);
  route.*backdrop = ctx.in().read_int32();
  pack(r, route);
  return Next::kGoOn;
}

}  // namespace

Next route_length_key(LoadContext& ctx, const std::string& /*item*/) {
  int32_t length = ctx.in().read_int32();
  StationRecord& r = ctx.record_at(kTrainRecord);
  TrainData train = unpack_train(r);
  train.route_length = length;
  pack(r, train);
  if (length < 0 || length > kMaxRouteLength) return ctx.leave_with(ErrorCode::kRouteLength);
  size_arrays(ctx.state, length, ctx.run.with_plan);
  return Next::kGoOn;
}

Next progressive_tre_key(LoadContext& ctx, const std::string& /*item*/) {
  read_progressive(ctx, kProgressiveTreRecord);
  return Next::kGoOn;
}

Next progressive_due_key(LoadContext& ctx, const std::string& /*item*/) {
  read_progressive(ctx, kProgressiveDueRecord);
  return Next::kGoOn;
}

Next progressive_uno_key(LoadContext& ctx, const std::string& /*item*/) {
  read_progressive(ctx, kProgressiveUnoRecord);
  return Next::kGoOn;
}

Next backdrop_uno_key(LoadContext& ctx, const std::string& /*item*/) {
  return read_backdrop(ctx, &RouteData::backdrop_uno);
}

Next backdrop_due_key(LoadContext& ctx, const std::string& /*item*/) {
  return read_backdrop(ctx, &RouteData::backdrop_due);
}

Next backdrop_tre_key(LoadContext& ctx, const std::string& /*item*/) {
  return read_backdrop(ctx, &RouteData::backdrop_tre);
}

Next signal_repetition_key(LoadContext& ctx, const std::string& item) {
  StationRecord& r = ctx.record_at(kScenarioRecord);
  ScenarioData scenario = unpack_scenario(r);
  scenario.repetition_from = ctx.in().read_int32();
  pack(r, scenario);
  scenario.repetition_to = ctx.in().read_int32();
  pack(r, scenario);
  if (scenario.repetition_from % kRepetitionGrid != 0) {
    return ctx.leave_with(ErrorCode::kRepetitionStart);
  }
  if (scenario.repetition_to % kRepetitionGrid != 0) {
    return ctx.leave_with(ErrorCode::kRepetitionEnd);
  }
  if (contains_exact(item, "4")) {
    scenario.repetition_codes = 4;
  } else if (contains_exact(item, "9")) {
    scenario.repetition_codes = 9;
  } else {
    return ctx.leave_with(ErrorCode::kRepetitionCode);
  }
  if (scenario.repetition_to == 0) scenario.repetition_codes = 0;
  pack(r, scenario);
  return Next::kGoOn;
}

}  // namespace sc
