// Slowdowns: start and end cells, the warning 1200 m before, and the
// warning's approach cells.
#ifndef SC_LOADER_SLOWDOWNS_H_
#define SC_LOADER_SLOWDOWNS_H_

#include <cstdint>
#include <optional>
#include <string>
#include "loader/load_context.h"

namespace sc {

Next slowdown_record(LoadContext& ctx, const std::string& item);

// The values of a "rallentamento" line after its start.
struct SlowdownValues {
  int32_t speed = 0;   // km/h
  int32_t length = 0;  // metres
  int32_t f_tt = 0, f_ta = 0, d_v = 0;
};

// Places a slowdown. Returns the error when a cell it needs is taken, and
// the state's error is left as it was: refused for its approach cells
// (error 20) it keeps its warning, start and end, any other refusal places
// nothing.
std::optional<ErrorCode> place_slowdown(CompilerState& state, int32_t position,
                                        const SlowdownValues& values);

}  // namespace sc

#endif  // SC_LOADER_SLOWDOWNS_H_
