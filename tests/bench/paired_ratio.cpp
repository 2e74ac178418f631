#include "paired_ratio.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace sc {
namespace {

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  size_t n = v.size();
  return n % 2 == 1 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

template <typename F>
double time_ms(F&& f) {
  auto start = std::chrono::steady_clock::now();
  f();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
      .count();
}

}  // namespace

PairedRatio paired_ratio(const BenchSources& sources, int rounds) {
  OutputBytes bytes = compile_to_bytes(sources);
  std::vector<double> compile, write, ratio;
  for (int r = 0; r < rounds; ++r) {
    double c = time_ms([&] { benchmark::DoNotOptimize(compile_in_memory(sources)); });
    double w = time_ms([&] { write_plain(bytes, bench_dir()); });
    compile.push_back(c);
    write.push_back(w);
    ratio.push_back(c / w);
  }
  return PairedRatio{rounds, median(compile), median(write), median(ratio)};
}

}  // namespace sc
