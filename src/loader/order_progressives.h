// The three kilometre-progressive segments, ordered once the general
// section is read.
#ifndef SC_LOADER_ORDER_PROGRESSIVES_H_
#define SC_LOADER_ORDER_PROGRESSIVES_H_

#include "loader/load_context.h"
#include "model/compiler_state.h"

namespace sc {

// Orders the three kilometre-progressive triples of records 81 to 83;
// returns the triple each record took (ProgressiveSources).
ProgressiveSources order_progressives(CompilerState& state);

}  // namespace sc

#endif  // SC_LOADER_ORDER_PROGRESSIVES_H_
