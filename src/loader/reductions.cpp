#include "loader/reductions.h"

#include "model/cell_geometry.h"
#include "model/cell_layout.h"
#include "model/narrowing.h"

namespace sc {
namespace {

int32_t index_of(double cell) { return static_cast<int32_t>(cell); }

}  // namespace

Next reduction_record(LoadContext& ctx, const std::string& /*item*/) {
  int32_t p = ctx.in().read_int32();
  int32_t speed = ctx.in().read_int32();
  if (beyond_cells(p, kObjectMargin, ctx.state.cellUpper) || cell_of(p) < 0) {
    return ctx.beyond_end(p);
  }
  int32_t index = index_of(cell_of(p));
  TrackCell& cell = ctx.cell(index);
  if (!cell.is_free()) return ctx.after_placing(ErrorCode::kReductionTaken, p, index);
  if (speed > 0) {
    pack(cell, SpeedPointCell{low16(speed)});
  } else {
    cell.kind = kSpeedPointEmpty;
  }
  ctx.claim(index);
  return Next::kGoOn;
}

}  // namespace sc
