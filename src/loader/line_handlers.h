// The pieces of the line half of the loader.
#ifndef SC_LOADER_LINE_HANDLERS_H_
#define SC_LOADER_LINE_HANDLERS_H_

#include <cstdint>
#include <optional>
#include <string>

#include "loader/load_context.h"
#include "model/cell_layout.h"

namespace sc {

// The whole line half: returns kLeave when the loader must return, kGoOn
// when the train source follows.
Next load_line_source(LoadContext& ctx);

// Record handlers, run by the line table's rows; each reads the values of
// its line after the keyword item.
Next gradient_record(LoadContext& ctx, const std::string& item);
// The keyword item carries the curve's class digit and side.
Next curve_record(LoadContext& ctx, const std::string& item);
Next mountain_record(LoadContext& ctx, const std::string& item);
Next board_record(LoadContext& ctx, const std::string& item);
Next signboard_record(LoadContext& ctx, const std::string& item);

// Requires: the span's cells lie in the array and a mountain slot is left.
void place_mountain(CompilerState& state, int32_t start, int32_t end, int32_t kind);

// Returns the error when the board's cell is taken; nothing is placed then.
std::optional<ErrorCode> place_speed_board(CompilerState& state, int32_t position,
                                           const SpeedBoardCell& values);

// Orders the three kilometre-progressive triples of records 81 to 83.
ProgressiveSources order_progressives(CompilerState& state);

// Plan points 0 and 1: the track leaves the origin along +y in 1 m steps.
void plan_start(CompilerState& state);
// After the last line: the last gradient to the end, the plan to its end.
void finish_gradients(LoadContext& ctx);
void finish_plan(LoadContext& ctx);

}  // namespace sc

#endif  // SC_LOADER_LINE_HANDLERS_H_
