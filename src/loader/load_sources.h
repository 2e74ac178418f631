// The loader: reads the line source, then the train source, into the model.
#ifndef SC_LOADER_LOAD_SOURCES_H_
#define SC_LOADER_LOAD_SOURCES_H_

#include "loader/source_files.h"
#include "model/compile_run.h"
#include "model/compiler_state.h"

namespace sc {

// Requires: the station table cleared, route_name, scenario_code and
// run.with_plan set, run.error_code 0. On return run.error_code holds 0 or the
// error that ended loading; the arrays may be partly filled.
void load_sources(CompilerState& state, CompileRun& run, SourceFiles& sources);

}  // namespace sc

#endif  // SC_LOADER_LOAD_SOURCES_H_
