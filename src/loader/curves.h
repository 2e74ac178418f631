// Curves: the track plan, one point per metre, bent by each curve line.
#ifndef SC_LOADER_CURVES_H_
#define SC_LOADER_CURVES_H_

#include <string>

#include "loader/load_context.h"

namespace sc {

// The keyword item carries the curve's class digit and side.
Next curve_record(LoadContext& ctx, const std::string& keyword);
// Plan points 0 and 1: the track leaves the origin along +y in 1 m steps.
void plan_start(CompilerState& state);
// After the last line: the plan straight on to its end.
void finish_plan(LoadContext& ctx);

}  // namespace sc

#endif  // SC_LOADER_CURVES_H_
