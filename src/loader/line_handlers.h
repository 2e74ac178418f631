// The pieces of the line half of the loader.
#ifndef SC_LOADER_LINE_HANDLERS_H_
#define SC_LOADER_LINE_HANDLERS_H_

#include <cstdint>
#include <optional>
#include <string>

#include "loader/load_context.h"

namespace sc {

// The whole line half: returns kLeave when the loader must return, kGoOn
// when the train source follows.
Next load_line_source(LoadContext& ctx);

// General section: every key test on one item, in order.
Next apply_general_keys(LoadContext& ctx, const std::string& item);

// Record handlers; each reads the numbers of its line.
Next gradient_line(LoadContext& ctx);
Next curve_line(LoadContext& ctx, const std::string& keyword);
Next mountain_line(LoadContext& ctx);
Next board_line(LoadContext& ctx);
Next signboard_line(LoadContext& ctx);

// Requires: the span's cells lie in the array and a mountain slot is left.
void place_mountain(CompilerState& state, int32_t start, int32_t end, int32_t kind);

// The values of an "indicatori_vmax" line after its position: the three
// speeds and the stripes of the left side, then of the right side.
struct SpeedBoardValues {
  int32_t left_a = 0, left_b = 0, left_c = 0;
  int16_t left_stripes = 0;
  int32_t right_a = 0, right_b = 0, right_c = 0;
  int16_t right_stripes = 0;
};

// Returns the error when the board's cell is taken; nothing is placed then.
std::optional<ErrorCode> place_speed_board(CompilerState& state, int32_t position,
                                           const SpeedBoardValues& values);

// Orders the three kilometre-progressive triples of records 81 to 83.
ProgressiveSources order_progressives(CompilerState& state);

// Plan points 0 and 1: the track leaves the origin along +y in 1 m steps.
void plan_start(CompilerState& state);
// After the last line: the last gradient to the end, the plan to its end.
void finish_gradients(LoadContext& ctx);
void finish_plan(LoadContext& ctx);

}  // namespace sc

#endif  // SC_LOADER_LINE_HANDLERS_H_
