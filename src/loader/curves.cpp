#include "loader/curves.h"

#include <algorithm>

#include "loader/keywords.h"
#include "loader/record_checks.h"
#include "loader/runtime_failure.h"
#include "model/cell_geometry.h"

namespace sc {
namespace {

// Plan points 0 and 1 are fixed before the first curve.
constexpr int32_t kFirstFreePlanPoint = 2;

struct CurveClass {
  char digit;
  double curvature;  // per metre
};
constexpr CurveClass kCurveClasses[] = {
    {'1', 0.0001}, {'2', 0.0002}, {'3', 0.0004}, {'4', 0.001}, {'5', 0.002}, {'6', 0.003},
};

// Computes points up to `last`; false when the plan grows past its limit
// (the point at the limit is still computed).
bool extend_plan(LoadContext& ctx, int32_t last, double c, bool curved) {
  if (ctx.line.plan_cursor > last) return true;
  int32_t stop = std::min(last, kMaxPlanCursor);
  ctx.state.plan.extend(ctx.line.plan_cursor, stop, c, curved);
  ctx.line.plan_cursor = stop + 1;
  return ctx.line.plan_cursor <= kMaxPlanCursor;
}

const CurveClass* find_class(const std::string& keyword) {
  for (const CurveClass& cls : kCurveClasses) {
    if (keyword.find(cls.digit) != std::string::npos) return &cls;
  }
  return nullptr;
}

}  // namespace

Next curve_record(LoadContext& ctx, const std::string& keyword) {
  int32_t start = ctx.in().read_int32();
  int32_t length = ctx.in().read_int32();
  if (beyond_cells(start, kObjectMargin, ctx.state.cell_upper)) return ctx.beyond_end(start);
  int32_t end = add32(start, length);
  if (end > ctx.state.plan_upper) return ctx.beyond_end(start);
  const CurveClass* cls = find_class(keyword);
  if (cls == nullptr) return ctx.leave_with(ErrorCode::kCurve);
  // Points up to the cursor are already drawn: the curve loses what lies before it.
  if (ctx.line.plan_cursor > kFirstFreePlanPoint && start < ctx.line.plan_cursor - 1) {
    ctx.warn(kWarnOutOfOrder,
             "curve at " + std::to_string(start) +
                 " m begins before the end of the previous one (" +
                 std::to_string(ctx.line.plan_cursor - 1) + " m); it is drawn from there on",
             1);
  }
  double c = contains_any_case(keyword, "s") ? -cls->curvature : cls->curvature;
  if (!extend_plan(ctx, start, 0.0, false)) return ctx.leave_with(ErrorCode::kCurve);
  if (!extend_plan(ctx, end, c, true)) return ctx.leave_with(ErrorCode::kCurve);
  return Next::kGoOn;
}

void plan_start(CompilerState& state) {
  state.plan.set_start_point(0, 0, 0);
  state.plan.set_start_point(1, 0, 1);
}

void finish_plan(LoadContext& ctx) {
  if (!ctx.run.with_plan) return;
  int32_t last = ctx.state.plan_upper - 2;
  if (ctx.line.plan_cursor > last) return;
  ctx.state.plan.extend(ctx.line.plan_cursor, last, 0.0, false);
  ctx.line.plan_cursor = last + 1;
}

}  // namespace sc
