// Compiles stopped by Ctrl-C, a hang-up or a polite kill at random moments,
// two versions of the sources taking turns: each stopped run leaves no
// temporary file, and the output directory always holds one whole set,
// the one before or the new one.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <map>
#include <random>
#include <thread>

#include "reliability/scenario_files.h"
#include "support/build_paths.h"
#include "support/temp_dir.h"

extern char** environ;

namespace sc {
namespace {

using Clock = std::chrono::steady_clock;

#ifdef SC_SANITIZED
constexpr int kRuns = 30;  // a sanitized run takes ten times as long
#else
constexpr int kRuns = 60;
#endif

pid_t start(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  std::string program = sc::program_path();
  argv.push_back(program.data());
  std::vector<std::string> copies = args;
  for (std::string& a : copies) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  int failed = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  return failed == 0 ? pid : -1;
}

// The exit status, or 128 + the signal that ended it.
int wait_for(pid_t pid) {
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
}

std::vector<std::string> temporaries(const std::filesystem::path& dir) {
  std::vector<std::string> found;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    std::string name = entry.path().filename().string();
    if (name.starts_with(".")) found.push_back(name);
  }
  return found;
}

TEST(InterruptedRuns, AStoppedCompileLeavesNoTemporaryAndNeverAMixedSet) {
  TempDir src[2];
  write_files(src[0].path(), built_in_sources());
  write_files(src[1].path(), older_sources());
  auto compile_args = [&](int version, const std::filesystem::path& out) {
    return std::vector<std::string>{"compile", (src[version].path() / kLineSource).string(),
                                    (src[version].path() / kTrainSource).string(), "--out",
                                    out.string()};
  };
  // Each version's set, from a run left alone; how long a run takes.
  FileSet sets[2];
  Clock::duration longest{};
  for (int version : {0, 1}) {
    TempDir reference;
    Clock::time_point began = Clock::now();
    ASSERT_EQ(wait_for(start(compile_args(version, reference.path()))), 0);
    longest = std::max(longest, Clock::now() - began);
    sets[version] = read_files(reference.path());
  }
  ASSERT_NE(sets[0], sets[1]);

  TempDir out;
  write_files(out.path(), sets[1]);
  // What a run killed outright left: removed by the next run; a file of
  // another name stays.
  write_files(out.path(), {{"." + compiled_names(kStem, "40517")[0] + ".tmpAb12Zz", "stale"},
                           {".notes.tmpAb12Zz", "not ours"}});
  ASSERT_EQ(wait_for(start(compile_args(0, out.path()))), 0);
  EXPECT_EQ(temporaries(out.path()), std::vector<std::string>{".notes.tmpAb12Zz"});
  std::filesystem::remove(out.path() / ".notes.tmpAb12Zz");

  std::mt19937 random(20261213);
  std::uniform_int_distribution<long long> moment(
      0, std::chrono::duration_cast<std::chrono::microseconds>(longest).count() * 5 / 4);
  const int kSignals[] = {SIGINT, SIGTERM, SIGHUP};
  std::map<std::string, int> outcomes;
  for (int run = 0; run < kRuns; ++run) {
    int version = run % 2;
    int signal_number = kSignals[run % 3];
    pid_t pid = start(compile_args(version, out.path()));
    ASSERT_GT(pid, 0);
    std::this_thread::sleep_for(std::chrono::microseconds(moment(random)));
    kill(pid, signal_number);
    int status = wait_for(pid);
    std::string context = "run " + std::to_string(run) + ", signal " +
                          std::to_string(signal_number) + ", status " + std::to_string(status);
    EXPECT_TRUE(status == 0 || status == 128 + signal_number) << context;
    EXPECT_EQ(temporaries(out.path()), std::vector<std::string>{}) << context;
    FileSet left = read_files(out.path());
    bool old_set = left == sets[1 - version];
    bool new_set = left == sets[version];
    EXPECT_TRUE(old_set || new_set) << context << ": a mixed set";
    ++outcomes[std::string(status == 0 ? "finished" : "stopped") +
               (new_set ? ", new set" : ", old set")];
    if (::testing::Test::HasFailure()) break;
  }
  std::printf("%d compiles stopped at random moments:", kRuns);
  for (const auto& [what, count] : outcomes) std::printf(" %d %s;", count, what.c_str());
  std::printf(" no temporary file left, no mixed set\n");
}

}  // namespace
}  // namespace sc
