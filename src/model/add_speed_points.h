// The walk over the cell array that adds the automatic 180 km/h speed points.
#ifndef SC_MODEL_ADD_SPEED_POINTS_H_
#define SC_MODEL_ADD_SPEED_POINTS_H_

#include <cstdint>

#include "model/compile_run.h"
#include "model/compiler_state.h"

namespace sc {

// Speed of the points the walk places, km/h.
inline constexpr int16_t kAutomaticSpeed = 180;

// Requires: state.has_cells(). Errors are recorded in `run`.
void add_speed_points(CompilerState& state, CompileRun& run);

}  // namespace sc

#endif  // SC_MODEL_ADD_SPEED_POINTS_H_
