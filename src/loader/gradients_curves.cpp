#include <algorithm>

#include "loader/keywords.h"
#include "loader/line_handlers.h"
#include "loader/runtime_failure.h"
#include "model/rounding.h"

namespace sc {
namespace {

// Level track is stored as 100.
constexpr int32_t kGradientOffset = 100;

struct CurveClass {
  char digit;
  double curvature;  // per metre
};
constexpr CurveClass kCurveClasses[] = {
    {'1', 0.0001}, {'2', 0.0002}, {'3', 0.0004}, {'4', 0.001}, {'5', 0.002}, {'6', 0.003},
};

// Writes the gradient cursor's cell (when it lies in the array) and moves on.
// The code keeps the low byte of any gradient, so it cannot overflow.
void write_gradient(LoadContext& ctx) {
  uint8_t code = low8(int64_t{ctx.previousGradient} + kGradientOffset);
  if (ctx.gradientCursor <= ctx.state.cellUpper) {
    ctx.cell(ctx.gradientCursor).gradientCode = code;
  }
  ++ctx.gradientCursor;
}

// Points m to last, each from the two before it, on a straight or in a curve
// of curvature c; m ends past last. The last two points are kept at hand, not
// read back. The order of the operations is part of the plan's bytes.
void compute_points(PlanArray& plan, int32_t& m, int32_t last, double c, bool curved) {
  if (m > last) return;
  double x0 = plan.value(m - 2, kAxisX);
  double y0 = plan.value(m - 2, kAxisY);
  double x1 = plan.value(m - 1, kAxisX);
  double y1 = plan.value(m - 1, kAxisY);
  for (; m <= last; ++m) {
    double dx = x1 - x0;
    double dy = y1 - y0;
    double x = curved ? x1 + (dy * c + dx) : x1 + dx;
    double y = curved ? y1 + (dy - dx * c) : y1 + dy;
    plan.set_double(m, kAxisX, x);
    plan.set_double(m, kAxisY, y);
    x0 = x1;
    y0 = y1;
    x1 = x;
    y1 = y;
  }
}

// Computes points up to `last`; false when the plan grows past its limit
// (the point at the limit is still computed).
bool extend_plan(LoadContext& ctx, int32_t last, double c, bool curved) {
  if (ctx.planCursor > last) return true;
  compute_points(ctx.state.plan, ctx.planCursor, std::min(last, kMaxPlanCursor), c, curved);
  return ctx.planCursor <= kMaxPlanCursor;
}

const CurveClass* find_class(const std::string& keyword) {
  for (const CurveClass& cls : kCurveClasses) {
    if (keyword.find(cls.digit) != std::string::npos) return &cls;
  }
  return nullptr;
}

}  // namespace

Next gradient_line(LoadContext& ctx) {
  int32_t start = ctx.in().read_int32();
  int32_t gradient = ctx.in().read_int32();
  if (beyond_cells(start, kObjectMargin, ctx.state.cellUpper)) return ctx.beyond_end(start);
  double first_cell = cell_of(start);
  if (first_cell > 0) {
    do {
      write_gradient(ctx);
    } while (ctx.gradientCursor < first_cell);
  }
  ctx.previousGradient = gradient;
  return Next::kGoOn;
}

Next curve_line(LoadContext& ctx, const std::string& keyword) {
  int32_t start = ctx.in().read_int32();
  int32_t length = ctx.in().read_int32();
  if (beyond_cells(start, kObjectMargin, ctx.state.cellUpper)) return ctx.beyond_end(start);
  int32_t end = add32(start, length);
  if (end > ctx.state.planUpper) return ctx.beyond_end(start);
  const CurveClass* cls = find_class(keyword);
  if (cls == nullptr) return ctx.leave_with(kErrCurve);
  double c = contains_any_case(keyword, "s") ? -cls->curvature : cls->curvature;
  if (!extend_plan(ctx, start, 0.0, false)) return ctx.leave_with(kErrCurve);
  if (!extend_plan(ctx, end, c, true)) return ctx.leave_with(kErrCurve);
  return Next::kGoOn;
}

void plan_start(CompilerState& state) {
  state.plan.set_int16(0, kAxisX, 0);
  state.plan.set_int16(0, kAxisY, 0);
  state.plan.set_int16(1, kAxisX, 0);
  state.plan.set_int16(1, kAxisY, 1);
}

void finish_gradients(LoadContext& ctx) {
  do {
    write_gradient(ctx);
  } while (ctx.gradientCursor < ctx.state.cellUpper - 2);
}

void finish_plan(LoadContext& ctx) {
  if (ctx.state.planEnabled == 0) return;
  compute_points(ctx.state.plan, ctx.planCursor, ctx.state.planUpper - 2, 0.0, false);
}

}  // namespace sc
