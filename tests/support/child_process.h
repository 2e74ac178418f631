// Runs the built program as a child process with extra environment, a time
// limit, and the option to start several at the same instant.
#ifndef SC_TESTS_SUPPORT_CHILD_PROCESS_H_
#define SC_TESTS_SUPPORT_CHILD_PROCESS_H_

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "support/build_paths.h"
#include "support/temp_dir.h"

namespace sc {

struct ChildSpec {
  std::filesystem::path program = sc::program_path();
  std::vector<std::string> args;
  std::filesystem::path cwd = std::filesystem::temp_directory_path();
  std::map<std::string, std::string> env;  // added to the test's own, DISPLAY removed
  std::chrono::seconds limit{120};
};

struct ChildResult {
  int status = -1;  // the exit status; -1 when it ended by a signal or was stopped
  bool timed_out = false;
  long max_rss_kib = 0;
  std::string out;
  std::string err;
};

// A child forked and waiting at a gate; release() lets every child of the
// gate go at once.
class StartGate {
 public:
  StartGate();
  ~StartGate();
  StartGate(const StartGate&) = delete;
  StartGate& operator=(const StartGate&) = delete;
  // In a child: waits until the parent releases the gate.
  void pass() const;
  void release();

 private:
  int fds_[2];
};

class Child {
 public:
  // Starts at once, or when `gate` is released.
  explicit Child(const ChildSpec& spec, StartGate* gate = nullptr);
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;
  // Waits for the end, killing the child when it runs past its limit.
  ChildResult finish();
  // What the child has written to standard error so far.
  std::string err_so_far() const;

 private:
  ChildSpec spec_;
  TempDir capture_;
  pid_t pid_ = -1;
  std::chrono::steady_clock::time_point started_;
};

ChildResult run_child(const ChildSpec& spec);

// The built program with these arguments; a program of that name without.
ChildSpec command(std::vector<std::string> args);
ChildSpec one_shot(const std::filesystem::path& program);

}  // namespace sc

#endif  // SC_TESTS_SUPPORT_CHILD_PROCESS_H_
