// Two runs started at the same instant that write the same directory: both
// finish cleanly, one after the other, and the directory ends with exactly
// the files of a single run.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <optional>
#include <thread>

#include "platform/dir_lock.h"
#include "reliability/scenario_files.h"
#include "support/child_process.h"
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
  std::printf(
      "%d pairs of one-shot runs started together: every final set identical to a single "
      "run's; in %d pairs one run waited for the other\n",
      kPairs, outcome.pairs_where_one_waited);
}

TEST(ConcurrentRuns, TwoCompilesWithOneOutputDirectoryLeaveOneCompleteSet) {
  TempDir src;
  TempDir out;
  const FileSet sources = built_in_sources();
  write_files(src.path(), sources);
  const FileSet compiled = compiled_part(one_shot_outputs());
  PairOutcome outcome = run_pairs(
      command({"compile", (src.path() / kLineSource).string(), (src.path() / kTrainSource).string(),
               "--out", out.path().string()}),
      [&] {
        for (const auto& [name, bytes] : read_files(out.path())) {
          std::filesystem::remove(out.path() / name);
        }
      },
      [&](const std::string& context) {
        EXPECT_EQ(read_files(out.path()), compiled) << context;
        EXPECT_EQ(read_files(src.path()), sources) << context;
      });
  std::printf(
      "%d pairs of compiles with one --out started together: every final set identical "
      "to a single run's; in %d pairs one run waited for the other\n",
      kPairs, outcome.pairs_where_one_waited);
}

// While another holder has the directory, compile waits, saying so, and goes
// on once it is free; check, which writes nothing, does not wait.
TEST(ConcurrentRuns, CompileWaitsForTheDirectoryAndCheckDoesNot) {
  TempDir dir;
  write_files(dir.path(), built_in_sources());
  std::vector<std::string> sources = {(dir.path() / kLineSource).string(),
                                      (dir.path() / kTrainSource).string()};
  std::optional<DirectoryLock> holder;
  holder.emplace(dir.path(), [] {});

  std::vector<std::string> check_args = {"check"};
  check_args.insert(check_args.end(), sources.begin(), sources.end());
  ChildResult checked = run_child(command(check_args));
  EXPECT_EQ(checked.status, 0) << checked.err;
  EXPECT_EQ(checked.err.find(kWaitNote), std::string::npos) << checked.err;

  std::vector<std::string> compile_args = {"compile"};
  compile_args.insert(compile_args.end(), sources.begin(), sources.end());
  Child compile(command(compile_args));
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (compile.err_so_far().find(kWaitNote) == std::string::npos &&
         std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_FALSE(std::filesystem::exists(dir.path() / compiled_names(kStem, "40517")[0]))
      << "compile wrote while the directory was held";
  holder.reset();
  ChildResult compiled = compile.finish();
  EXPECT_EQ(compiled.status, 0) << compiled.err;
  EXPECT_NE(compiled.err.find(std::string("scenario-compiler: ") + kWaitNote + " \"" +
                              dir.path().string() + "\"; waiting for it to end"),
            std::string::npos)
      << compiled.err;
  EXPECT_EQ(read_file(dir.path() / compiled_names(kStem, "40517")[0]),
            one_shot_outputs().at(compiled_names(kStem, "40517")[0]));
}

}  // namespace
}  // namespace sc
