#include "loader/mountains.h"

#include "loader/record_checks.h"
#include "loader/runtime_failure.h"
#include "model/cell_geometry.h"
#include "model/narrowing.h"
#include "model/stretch_codes.h"

namespace sc {
namespace {

// Posted kinds put a post on every fourth cell of the span.
constexpr int kPostSpacing = 4;

}  // namespace

void place_mountain(CompilerState& state, int32_t start, int32_t end, int32_t kind) {
  int32_t slot = ++state.mountain_count;
  state.mountain_starts[static_cast<size_t>(slot)] = start;
  state.mountain_ends[static_cast<size_t>(slot)] = end;
  bool joined = slot > 1 &&
                sub32(start, state.mountain_ends[static_cast<size_t>(slot - 1)]) <= kJoinedSpanGap;
  SceneryCode scenery = scenery_code(kind, joined);
  auto first = static_cast<int32_t>(cell_of(start));
  auto last = static_cast<int32_t>(cell_before(end));
  for (int32_t i = first; i <= last; ++i) {
    TrackCell& cell = state.cells[static_cast<size_t>(i)];
    cell.scenery_code = scenery.code;
    int32_t n = i - first + 1;
    if (scenery.posts && n % kPostSpacing == 0 && cell.kind == kFree) cell.kind = kMountainPost;
  }
}

namespace {

// A span over the cells of the one before it gives them its own kind.
void warn_overlap(LoadContext& ctx, int32_t start, int32_t end) {
  const CompilerState& state = ctx.state;
  int32_t count = state.mountain_count;
  if (count < 1) return;
  auto slot = static_cast<size_t>(count);
  int32_t earlier_start = state.mountain_starts[slot];
  int32_t earlier_end = state.mountain_ends[slot];
  if (cell_of(start) > cell_before(earlier_end) || cell_before(end) < cell_of(earlier_start))
    return;
  ctx.warn(kWarnOverwrite,
           "the mountain from " + std::to_string(start) + " m overlaps the previous one (" +
               std::to_string(earlier_start) + " to " + std::to_string(earlier_end) +
               " m); its kind replaces the earlier one's in the cells they share",
           1);
}

}  // namespace

Next mountain_record(LoadContext& ctx, const std::string& /*item*/) {
  int32_t start = ctx.in().read_int32();
  int32_t end = ctx.in().read_int32();
  int32_t kind = ctx.in().read_int32();
  int32_t upper = ctx.state.cell_upper;
  if (beyond_cells(start, kObjectMargin, upper)) return ctx.beyond_end(start);
  if (cell_of(start) < 0 || cell_before(end) > upper) {
    return ctx.beyond_end(start);
  }
  if (ctx.state.mountain_count >= kMountainSlots) {
    return ctx.leave_with(ErrorCode::kTooManyMountains, start);
  }
  warn_overlap(ctx, start, end);
  place_mountain(ctx.state, start, end, kind);
  return Next::kGoOn;
}

}  // namespace sc
