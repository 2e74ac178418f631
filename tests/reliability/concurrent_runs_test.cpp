// Two runs started at the same instant that write the same directory: both
// finish cleanly, one after the other, and the directory ends with exactly
// the files of a single run.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>

#include "reliability/child_process.h"
#include "reliability/scenario_files.h"
#include "support/temp_dir.h"

namespace sc {
namespace {

#ifdef SC_SANITIZED
constexpr int kPairs = 20;  // a sanitized run takes ten times as long
#else
constexpr int kPairs = 50;
#endif
constexpr const char* kWaitNote = "another run is writing in";

struct PairOutcome {
  int pairs_where_one_waited = 0;
};

// Starts two runs of `spec` together, `kPairs` times, each time from the
// state `reset` puts the directory in; `check` then judges what is there.
PairOutcome run_pairs(const ChildSpec& spec, const std::function<void()>& reset,
                      const std::function<void(const std::string&)>& check) {
  PairOutcome outcome;
  for (int pair = 1; pair <= kPairs; ++pair) {
    reset();
    StartGate gate;
    Child first(spec, &gate);
    Child second(spec, &gate);
    gate.release();
    ChildResult results[] = {first.finish(), second.finish()};
    std::string context = "pair " + std::to_string(pair);
    int waited = 0;
    for (const ChildResult& r : results) {
      EXPECT_FALSE(r.timed_out) << context;
      EXPECT_EQ(r.status, 0) << context << "\n" << r.err;
      if (r.err.find(kWaitNote) != std::string::npos) ++waited;
    }
    EXPECT_LE(waited, 1) << context;
    outcome.pairs_where_one_waited += waited;
    check(context);
    if (::testing::Test::HasFailure()) break;
  }
  return outcome;
}

TEST(ConcurrentRuns, TwoOneShotRunsInOneDirectoryLeaveOneCompleteSet) {
  TempDir dir;
  place_program(dir.path());
  PairOutcome outcome = run_pairs(
      one_shot(dir.path() / kProgramName),
      [&] {
        for (const auto& [name, bytes] : read_files(dir.path())) {
          std::filesystem::remove(dir.path() / name);
        }
        write_files(dir.path(), older_one_shot_outputs());
      },
      [&](const std::string& context) {
        EXPECT_EQ(read_files(dir.path()), one_shot_outputs()) << context;
      });
  std::printf("%d pairs of one-shot runs started together: every final set identical to a single "
              "run's; in %d pairs one run waited for the other\n",
              kPairs, outcome.pairs_where_one_waited);
}

TEST(ConcurrentRuns, TwoCompilesWithOneOutputDirectoryLeaveOneCompleteSet) {
  TempDir src;
  TempDir out;
  const FileSet sources = {{kLineSource, exported_built_in().at(kLineSource)},
                           {kTrainSource, exported_built_in().at(kTrainSource)}};
  write_files(src.path(), sources);
  FileSet compiled;
  for (const std::string& name : compiled_names(kStem, "40517")) {
    compiled[name] = one_shot_outputs().at(name);
  }
  PairOutcome outcome = run_pairs(
      command({"compile", (src.path() / kLineSource).string(),
               (src.path() / kTrainSource).string(), "--out", out.path().string()}),
      [&] {
        for (const auto& [name, bytes] : read_files(out.path())) {
          std::filesystem::remove(out.path() / name);
        }
      },
      [&](const std::string& context) {
        EXPECT_EQ(read_files(out.path()), compiled) << context;
        EXPECT_EQ(read_files(src.path()), sources) << context;
      });
  std::printf("%d pairs of compiles with one --out started together: every final set identical "
              "to a single run's; in %d pairs one run waited for the other\n",
              kPairs, outcome.pairs_where_one_waited);
}

}  // namespace
}  // namespace sc
