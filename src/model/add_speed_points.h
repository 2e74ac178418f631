// The walk over the cell array that adds the automatic 180 km/h speed points.
#ifndef SC_MODEL_ELABORA_CELLE_H_
#define SC_MODEL_ELABORA_CELLE_H_

#include <cstdint>

#include "model/compiler_state.h"

namespace sc {

// Speed of the points the walk places, km/h.
inline constexpr int16_t kAutomaticSpeed = 180;

// The smaller of x and y; x when they are equal.
int16_t minimo(int16_t x, int16_t y);

// Requires: state.has_cells().
void elabora_celle(CompilerState& state);

}  // namespace sc

#endif  // SC_MODEL_ELABORA_CELLE_H_
