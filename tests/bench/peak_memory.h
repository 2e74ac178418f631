#ifndef SC_TESTS_BENCH_PEAK_MEMORY_H_
#define SC_TESTS_BENCH_PEAK_MEMORY_H_

#include <filesystem>

#include "bench_inputs.h"
#include "bench_report.h"

namespace sc {

// Writes the sources into dir and runs `program compile` on them in a child
// process: its largest resident set, against the size of the files it wrote.
PeakMemory measure_compile_peak(const BenchSources& sources, const std::filesystem::path& dir,
                                const std::filesystem::path& program);

}  // namespace sc

#endif  // SC_TESTS_BENCH_PEAK_MEMORY_H_
