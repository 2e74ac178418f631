#include "loader/speed_boards.h"

#include "loader/runtime_failure.h"
#include "model/cell_geometry.h"

namespace sc {

std::optional<ErrorCode> place_speed_board(CompilerState& state, int32_t position,
                                           const SpeedBoardCell& values) {
  TrackCell& cell = state.cells[static_cast<size_t>(cell_after(position))];
  if (!cell.is_free()) return ErrorCode::kBoardTaken;
  if (std::optional<PackOverflow> o = pack(cell, values))
    throw out_of_range(o->value, o->min, o->max);
  return std::nullopt;
}

Next board_record(LoadContext& ctx, const std::string& /*item*/) {
  int32_t v[9];
  for (int32_t& value : v) value = ctx.in().read_int32();
  int32_t position = v[0];
  if (beyond_cells(position, kObjectMargin, ctx.state.cellUpper) || cell_after(position) < 0) {
    return ctx.beyond_end(position);
  }
  SpeedBoardCell values{v[1], v[2], v[3], to_int16(v[4]), v[5], v[6], v[7], to_int16(v[8])};
  auto board = static_cast<int32_t>(cell_after(position));
  Next next = ctx.after_placing(place_speed_board(ctx.state, position, values), position, board);
  if (next != Next::kGoOn) return next;
  ctx.claim(board);
  return Next::kGoOn;
}

}  // namespace sc
