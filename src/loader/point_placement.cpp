#include "loader/point_placement.h"

#include "model/cell_geometry.h"
#include "model/kinds/object_kind.h"

namespace sc {

std::optional<int32_t> point_object_cell(LoadContext& ctx, int32_t position,
                                         const PointPlacement& how, Next& leave) {
  double at = how.covering_cell ? cell_of(position) : cell_after(position);
  if (beyond_cells(position, kObjectMargin, ctx.state.cell_upper) || at < 0) {
    leave = ctx.beyond_end(position);
    return std::nullopt;
  }
  return static_cast<int32_t>(at);
}

std::optional<Next> refuse_held_cell(LoadContext& ctx, int32_t position, int32_t index,
                                     const PointPlacement& how) {
  if (ctx.cell(index).is_free()) return std::nullopt;
  return ctx.after_placing(object_kind(how.kind).taken_error, position, index);
}

Next finish_point_object(LoadContext& ctx, int32_t position, int32_t index,
                         const PointPlacement& how) {
  if (how.stop_after_earlier_error) {
    Next next = ctx.after_placing(std::nullopt, position, index);
    if (next != Next::kGoOn) return next;
  }
  ctx.claim(index);
  return Next::kGoOn;
}

}  // namespace sc
