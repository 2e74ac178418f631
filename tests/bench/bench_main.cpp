// Runs the benchmarks, then measures the peak memory of a 1,000 km compile in
// a process of its own and its compile and write side by side, then prints
// the ratios the targets are stated in.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <iostream>

#include "bench_inputs.h"
#include "bench_report.h"
#include "paired_ratio.h"
#include "peak_memory.h"
#include "support/build_paths.h"

namespace {
constexpr int kPairedRounds = 31;
}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  // A fixed threshold keeps large blocks out of the heap: every compile then
  // gets fresh pages from the system, as the compile of a new process does,
  // instead of the warm ones the previous iteration freed.
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
  sc::CollectingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const sc::BenchSources& longest = sc::generated_sources(1000000);
  sc::PeakMemory peak = sc::measure_compile_peak(longest, sc::bench_dir(), sc::program_path());
  sc::PairedRatio paired = sc::paired_ratio(longest, kPairedRounds);
  sc::print_summary(std::cout, reporter, paired, peak);
  benchmark::Shutdown();
  return 0;
}
