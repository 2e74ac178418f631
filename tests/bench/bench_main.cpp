// Runs the benchmarks, then measures the peak memory of a 1,000 km compile in
// a process of its own, then prints the ratios the targets are stated in.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <iostream>

#include "bench_inputs.h"
#include "bench_report.h"
#include "peak_memory.h"

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  // A fixed threshold keeps large blocks out of the heap: every compile then
  // gets fresh pages from the system, as the compile of a new process does,
  // instead of the warm ones the previous iteration freed.
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
  sc::CollectingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  sc::PeakMemory peak =
      sc::measure_compile_peak(sc::generated_sources(1000000), sc::bench_dir(), SC_PROGRAM);
  sc::print_summary(std::cout, reporter, peak);
  benchmark::Shutdown();
  return 0;
}
