#include "bench_inputs.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <map>
#include <stdexcept>

#include "content/content.h"
#include "driver/built_in_files.h"
#include "driver/compile.h"
#include "driver/write_table.h"
#include "loader/source_files.h"
#include "model/binary_files.h"
#include "plain_write.h"
#include "support/route_generator.h"

namespace sc {
namespace {

constexpr uint32_t kBenchSeed = 1;

CompilerState fresh_state(const BenchSources& sources) {
  CompilerState state;
  state.route_name = sources.route;
  state.scenario_code = sources.scenario;
  return state;
}

ScenarioFiles files_in(const std::filesystem::path& dir, const BenchSources& sources) {
  return ScenarioFiles{dir, sources.route, sources.scenario};
}

void write_or_throw(const std::filesystem::path& path, const std::string& bytes) {
  if (!write_plain_file(path.c_str(), bytes.data(), bytes.size())) {
    throw std::runtime_error("cannot write " + path.string());
  }
}

}  // namespace

BenchSources built_in_sources() {
  return BenchSources{kBuiltInRouteName, kBuiltInScenarioCode, render_table(line_source_table()),
                      render_table(train_source_table())};
}

const BenchSources& generated_sources(int32_t length_m) {
  static std::map<int32_t, BenchSources> made;
  auto it = made.find(length_m);
  if (it == made.end()) {
    GeneratedRoute route = generate_route(length_m, kBenchSeed);
    BenchSources sources{"GENERATA", std::to_string(length_m / 1000), std::move(route.line),
                         std::move(route.train)};
    it = made.emplace(length_m, std::move(sources)).first;
  }
  return it->second;
}

size_t compile_in_memory(const BenchSources& sources) {
  CompilerState state = fresh_state(sources);
  MemorySourceFiles files(sources.line, sources.train);
  CompileRun run;
  compile_scenario(state, run, /*with_plan=*/true, files);
  size_t size = 0;
  stream_plan_file(state.plan, [&size](size_t, std::string_view piece) {
    benchmark::DoNotOptimize(piece.data());
    size += piece.size();
  });
  size += encode_stations(state.stations).size();
  size += encode_cells(state.cells).size();
  return size;
}

OutputBytes compile_to_bytes(const BenchSources& sources) {
  CompilerState state = fresh_state(sources);
  MemorySourceFiles files(sources.line, sources.train);
  CompileRun run;
  compile_scenario(state, run, /*with_plan=*/true, files);
  return OutputBytes{encode_plan(state.plan), encode_stations(state.stations),
                     encode_cells(state.cells)};
}

void compile_to_files(const BenchSources& sources, const std::filesystem::path& dir) {
  CompilerState state = fresh_state(sources);
  MemorySourceFiles files(sources.line, sources.train);
  CompileRun run;
  compile_scenario(state, run, /*with_plan=*/true, files);
  ScenarioFiles names = files_in(dir, sources);
  write_binary_files(state, names);
}

void write_plain(const OutputBytes& bytes, const std::filesystem::path& dir) {
  ScenarioFiles names = files_in(dir, BenchSources{"PLAIN", "0", "", ""});
  write_or_throw(names.plan_file(), bytes.plan);
  write_or_throw(names.station_file(), bytes.stations);
  write_or_throw(names.cell_file(), bytes.cells);
}

const std::filesystem::path& bench_dir() {
  static const std::filesystem::path dir = [] {
    if (const char* given = std::getenv("SC_BENCH_DIR")) {
      std::filesystem::create_directories(given);
      return std::filesystem::path(given);
    }
    std::string pattern = (std::filesystem::temp_directory_path() / "sc-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    return std::filesystem::path(pattern);
  }();
  return dir;
}

}  // namespace sc
