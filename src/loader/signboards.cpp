#include "loader/signboards.h"

#include "model/cell_geometry.h"
#include "model/cell_layout.h"
#include "model/record_layout.h"

namespace sc {

Next signboard_record(LoadContext& ctx, const std::string& /*item*/) {
  int32_t position = ctx.in().read_int32();
  std::string text = ctx.in().read_text();
  if (beyond_cells(position, kObjectMargin, ctx.state.cellUpper) || cell_after(position) < 0) {
    return ctx.beyond_end(position);
  }
  if (ctx.line.signboard_record < 0) return ctx.leave_with(ErrorCode::kNoSignboardRecord, position);
  auto index = static_cast<int32_t>(cell_after(position));
  TrackCell& cell = ctx.cell(index);
  if (!cell.is_free()) return ctx.after_placing(ErrorCode::kSignboardTaken, position, index);
  pack(cell, SignboardCell{static_cast<int16_t>(ctx.line.signboard_record)});
  pack(ctx.record_at(ctx.line.signboard_record), SignboardText{text});
  --ctx.line.signboard_record;
  ctx.claim(index);
  return Next::kGoOn;
}

}  // namespace sc
