#include "loader/gradients.h"

#include "loader/record_checks.h"
#include "model/cell_geometry.h"
#include "model/narrowing.h"
#include "model/stretch_codes.h"

namespace sc {
namespace {

// Writes the gradient cursor's cell (when it lies in the array) and moves on.
// The code keeps the low byte of any gradient, so it cannot overflow.
void write_gradient(LoadContext& ctx) {
  uint8_t code = gradient_code(ctx.line.previous_gradient);
  if (ctx.line.gradient_cursor <= ctx.state.cell_upper) {
    ctx.cell(ctx.line.gradient_cursor).gradient_code = code;
  }
  ++ctx.line.gradient_cursor;
}

// The stored byte keeps only the low bits of gradient + 100.
void warn_wrap(LoadContext& ctx, int32_t gradient) {
  if (gradient_fits(gradient)) return;
  uint8_t stored = gradient_code(gradient);
  ctx.warn(kWarnGradientWrap,
           "gradient " + std::to_string(gradient) +
               " is outside -100 to 155; its stored byte wraps to " + std::to_string(stored) +
               ", read as " + std::to_string(gradient_per_mille(stored)),
           2);
}

}  // namespace

Next gradient_record(LoadContext& ctx, const std::string& /*item*/) {
  int32_t start = ctx.in().read_int32();
  int32_t gradient = ctx.in().read_int32();
  if (beyond_cells(start, kObjectMargin, ctx.state.cell_upper)) return ctx.beyond_end(start);
  double first_cell = cell_of(start);
  warn_backwards(ctx, "gradient", start, ctx.line.gradient_cursor, first_cell,
                 ctx.line.gradient_points++ > 0);
  warn_wrap(ctx, gradient);
  if (first_cell > 0) {
    do {
      write_gradient(ctx);
    } while (ctx.line.gradient_cursor < first_cell);
  }
  ctx.line.previous_gradient = gradient;
  return Next::kGoOn;
}

void finish_gradients(LoadContext& ctx) {
  do {
    write_gradient(ctx);
  } while (ctx.line.gradient_cursor < ctx.state.cell_upper - 2);
}

}  // namespace sc
