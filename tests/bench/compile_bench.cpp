// The compile measured in memory, without process start, beside the time of
// writing its output bytes, for the built-in route and generated routes.
#include <benchmark/benchmark.h>

#include <exception>

#include "bench_inputs.h"

namespace sc {
namespace {

// Route lengths of the generated cases, metres.
void generated_lengths(benchmark::internal::Benchmark* b) {
  for (int64_t length : {100000, 300000, 1000000}) b->Arg(length);
  b->Unit(benchmark::kMillisecond);
}

// One compile before timing: sources that stop the compile skip the case.
bool compiles(benchmark::State& st, const BenchSources& sources, OutputBytes* out = nullptr) {
  try {
    OutputBytes bytes = compile_to_bytes(sources);
    st.counters["output_bytes"] = static_cast<double>(bytes.size());
    if (out != nullptr) *out = std::move(bytes);
    return true;
  } catch (const std::exception& e) {
    st.SkipWithError(e.what());
    return false;
  }
}

void compile_case(benchmark::State& st, const BenchSources& sources) {
  if (!compiles(st, sources)) return;
  for (auto _ : st) benchmark::DoNotOptimize(compile_in_memory(sources));
  st.SetBytesProcessed(st.iterations() * static_cast<int64_t>(st.counters["output_bytes"]));
}

void write_case(benchmark::State& st, const BenchSources& sources) {
  OutputBytes bytes;
  if (!compiles(st, sources, &bytes)) return;
  for (auto _ : st) write_plain(bytes, bench_dir());
  st.SetBytesProcessed(st.iterations() * static_cast<int64_t>(bytes.size()));
}

void compile_to_files_case(benchmark::State& st, const BenchSources& sources) {
  if (!compiles(st, sources)) return;
  for (auto _ : st) compile_to_files(sources, bench_dir());
  st.SetBytesProcessed(st.iterations() * static_cast<int64_t>(st.counters["output_bytes"]));
}

int32_t length_of(const benchmark::State& st) { return static_cast<int32_t>(st.range(0)); }

void BM_CompileBuiltIn(benchmark::State& st) { compile_case(st, built_in_sources()); }
void BM_WriteBuiltInOutput(benchmark::State& st) { write_case(st, built_in_sources()); }
void BM_CompileBuiltInToFiles(benchmark::State& st) {
  compile_to_files_case(st, built_in_sources());
}

void BM_CompileGenerated(benchmark::State& st) {
  compile_case(st, generated_sources(length_of(st)));
  st.SetComplexityN(st.range(0));
}
void BM_WriteGeneratedOutput(benchmark::State& st) {
  write_case(st, generated_sources(length_of(st)));
}
void BM_CompileGeneratedToFiles(benchmark::State& st) {
  compile_to_files_case(st, generated_sources(length_of(st)));
}

BENCHMARK(BM_CompileBuiltIn)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteBuiltInOutput)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CompileBuiltInToFiles)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CompileGenerated)->Apply(generated_lengths)->Complexity(benchmark::oN);
BENCHMARK(BM_WriteGeneratedOutput)->Apply(generated_lengths);
BENCHMARK(BM_CompileGeneratedToFiles)->Apply(generated_lengths);

}  // namespace
}  // namespace sc
