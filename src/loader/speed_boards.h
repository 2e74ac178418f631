// Speed-indicator boards: one cell holding both sides' speeds and stripes.
#ifndef SC_LOADER_SPEED_BOARDS_H_
#define SC_LOADER_SPEED_BOARDS_H_

#include <cstdint>
#include <optional>
#include <string>
#include "loader/load_context.h"
#include "model/cell_layout.h"

namespace sc {

Next board_record(LoadContext& ctx, const std::string& item);

// Returns the error when the board's cell is taken; nothing is placed then.
std::optional<ErrorCode> place_speed_board(CompilerState& state, int32_t position,
                                           const SpeedBoardCell& values);

}  // namespace sc

#endif  // SC_LOADER_SPEED_BOARDS_H_
