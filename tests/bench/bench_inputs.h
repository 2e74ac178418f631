// Inputs and steps shared by the benchmarks: the sources, the compile in
// memory, and the two ways of putting its bytes on disk.
#ifndef SC_TESTS_BENCH_BENCH_INPUTS_H_
#define SC_TESTS_BENCH_BENCH_INPUTS_H_

#include <cstdint>
#include <filesystem>
#include <string>

namespace sc {

struct BenchSources {
  std::string route;
  std::string scenario;
  std::string line;
  std::string train;
};

// The built-in sources, byte for byte as the one-shot run writes them.
BenchSources built_in_sources();

// A generated route of this length (seed 1), made once per length.
const BenchSources& generated_sources(int32_t length_m);

struct OutputBytes {
  std::string plan;
  std::string stations;
  std::string cells;
  size_t size() const { return plan.size() + stations.size() + cells.size(); }
};

// Loading, the walk, the fix-ups and the encoding of the three binary files,
// all in memory, the plan in the pieces the writer streams; returns the
// number of bytes encoded. Throws RunStopped when the sources give no cells.
size_t compile_in_memory(const BenchSources& sources);

// The same compile, keeping the three files' bytes.
OutputBytes compile_to_bytes(const BenchSources& sources);

// The same compile, its files written by the program's own writer into dir.
void compile_to_files(const BenchSources& sources, const std::filesystem::path& dir);

// Writes the three files into dir with plain open, write and close.
void write_plain(const OutputBytes& bytes, const std::filesystem::path& dir);

// Where the benchmarks write: $SC_BENCH_DIR, or a fresh temporary directory.
const std::filesystem::path& bench_dir();

}  // namespace sc

#endif  // SC_TESTS_BENCH_BENCH_INPUTS_H_
