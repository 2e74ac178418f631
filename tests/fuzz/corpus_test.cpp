// The loader corpus holds one input per error code, each named error_CODE:
// every one of them must still end with that code, so that a change of the
// loaders cannot quietly turn the seeds into plain valid routes.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "driver/compile.h"
#include "driver/shown_error.h"
#include "fuzz/loader_input.h"
#include "loader/source_files.h"
#include "model/error_catalogue.h"
#include "support/build_paths.h"
#include "support/temp_dir.h"

namespace sc {
namespace {

const std::filesystem::path kCorpus =
    std::filesystem::path(sc::source_dir()) / "tests/fuzz/corpus/loader_fuzz";
constexpr std::string_view kErrorPrefix = "error_";
constexpr int32_t kLastErrorCode = error_number(ErrorCode::kCheckSlotTaken);

// The code a compile ends with: the shown one when it stops, else the last
// one recorded.
int32_t final_error(const std::string& bytes) {
  LoaderInput input =
      split_loader_input(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  CompilerState state;
  state.route_name = "R";
  state.scenario_code = "S";
  MemorySourceFiles sources(input.line, input.train);
  CompileRun run;
  try {
    compile_scenario(state, run, input.with_plan, sources);
  } catch (const RunStopped& stop) {
    std::string message = stop.what();
    return std::stoi(message.substr(message.rfind(' ') + 1));
  }
  return run.error_code;
}

TEST(LoaderCorpus, EachErrorFileEndsWithItsCode) {
  std::set<int32_t> seen;
  for (const auto& entry : std::filesystem::directory_iterator(kCorpus)) {
    std::string name = entry.path().filename().string();
    if (!name.starts_with(kErrorPrefix)) continue;
    int32_t code = std::stoi(name.substr(kErrorPrefix.size()));
    EXPECT_EQ(final_error(read_file(entry.path())), code) << name;
    seen.insert(code);
  }
  // One file for every code of the catalogue.
  for (int32_t code = 1; code <= kLastErrorCode; ++code) {
    if (find_error(code) == nullptr) continue;
    EXPECT_TRUE(seen.count(code)) << "no file for error " << code;
  }
}

}  // namespace
}  // namespace sc
