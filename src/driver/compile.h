// The compiler driver: load, walk, fix-ups, binary files.
#ifndef SC_MODEL_MEMORIZZA_PERCORSO_H_
#define SC_MODEL_MEMORIZZA_PERCORSO_H_

#include <cstdint>
#include <filesystem>

#include "loader/source_files.h"
#include "model/compiler_state.h"

namespace sc {

struct BinaryPaths {
  std::filesystem::path plan;
  std::filesystem::path stations;
  std::filesystem::path cells;
};

// Steps before writing: planEnabled, error reset, cleared station table,
// loading, the walk and the fix-ups. Throws RunStopped for a shown error
// (1250, 1251) and when loading left no cell array.
void compile_scenario(CompilerState& state, int32_t j, SourceFiles& sources);

// The final fix-ups alone. Throws RunStopped for 1250 and 1251.
void apply_fixups(CompilerState& state);

// Writes the plan (when planEnabled is not 0), station and cell files.
// Throws FileError.
void write_binary_files(const CompilerState& state, const BinaryPaths& paths);

// The whole compile: compile_scenario, then write_binary_files.
void memorizza_percorso(CompilerState& state, int32_t& j, SourceFiles& sources,
                        const BinaryPaths& paths);

}  // namespace sc

#endif  // SC_MODEL_MEMORIZZA_PERCORSO_H_
