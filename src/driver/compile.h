// The one compile that every compiling command runs: load the sources, walk
// the cells, apply the fix-ups, write the binary files.
#ifndef SC_DRIVER_COMPILE_H_
#define SC_DRIVER_COMPILE_H_

#include <functional>
#include <iosfwd>

#include "driver/output_names.h"
#include "loader/source_files.h"
#include "model/compiler_state.h"
#include "platform/ui.h"

namespace sc {

// Steps before writing: planEnabled, error reset, cleared station table,
// loading, the walk and the fix-ups. Throws RunStopped for a shown error
// (1250, 1251) and when loading left no cell array.
void compile_scenario(CompilerState& state, bool with_plan, SourceFiles& sources);

// Writes the plan (when planEnabled is not 0), station and cell files of
// `files`. Throws FileError.
void write_binary_files(const CompilerState& state, const ScenarioFiles& files);

// The whole compile of `sources` into the binary files of `files`, under the
// progress label, with every recorded error reported to `err`; returns the
// exit status. `first`, when given, runs before loading and under the same
// guard: the one-shot run writes its sources there.
int compile_and_write(const ScenarioFiles& files, SourceFiles& sources, bool with_plan,
                      ProgressUi& ui, std::ostream& err,
                      const std::function<void()>& first = nullptr);

}  // namespace sc

#endif  // SC_DRIVER_COMPILE_H_
