#ifndef SC_TESTS_BENCH_PAIRED_RATIO_H_
#define SC_TESTS_BENCH_PAIRED_RATIO_H_

#include "bench_inputs.h"

namespace sc {

struct PairedRatio {
  int rounds = 0;
  double compile_ms = 0;  // median
  double write_ms = 0;    // median
  double ratio = 0;       // median of the rounds' ratios
};

// Alternates the compile in memory and the plain write of its bytes, round
// after round, so that both see the same load on a shared machine.
PairedRatio paired_ratio(const BenchSources& sources, int rounds);

}  // namespace sc

#endif  // SC_TESTS_BENCH_PAIRED_RATIO_H_
