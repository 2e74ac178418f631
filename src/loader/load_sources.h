// The loader: reads the line source, then the train source, into the model.
#ifndef SC_LOADER_LOAD_SOURCES_H_
#define SC_LOADER_LOAD_SOURCES_H_

#include "loader/source_files.h"
#include "model/compiler_state.h"

namespace sc {

// Requires: the station table cleared, routeName, scenarioCode and
// planEnabled set, errorCode 0. On return errorCode holds 0 or the error
// that ended loading; the arrays may be partly filled.
void load_sources(CompilerState& state, SourceFiles& sources);

}  // namespace sc

#endif  // SC_LOADER_LOAD_SOURCES_H_
