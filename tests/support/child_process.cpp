/*
 * Starts a child process from a ChildSpec with fork and execve, sending its standard output and
 * error to files in a private temporary directory. Later it collects the exit status, peak memory
 * and both captured streams. An optional StartGate holds forked children on a pipe until the
 * parent releases it, so several can start together. finish reaps the child; err_so_far can be
 * read while it runs.
 */
#include "support/child_process.h"

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace sc {
namespace {

// Drops DISPLAY and every name that `extra` sets, then appends the extras, so each overridden name
// appears once: HOME=/a in the test's environment with extra {HOME: /b} gives only HOME=/b.
std::vector<std::string> child_environment(const std::map<std::string, std::string>& extra) {
  std::vector<std::string> env;
  for (char** e = environ; *e != nullptr; ++e) {
    std::string entry = *e;
    std::string name = entry.substr(0, entry.find('='));
    if (name == "DISPLAY" || extra.count(name) > 0) continue;
    env.push_back(entry);
  }
  for (const auto& [name, value] : extra) env.push_back(name + "=" + value);
  return env;
}

// The pointers point into `texts`, which must stay alive and unchanged until execve; the trailing
// null ends the array as execve requires.
std::vector<char*> pointers(std::vector<std::string>& texts) {
  std::vector<char*> p;
  for (std::string& t : texts) p.push_back(t.data());
  p.push_back(nullptr);
  return p;
}

}  // namespace

StartGate::StartGate() {
  if (pipe(fds_) != 0) throw std::runtime_error("pipe failed");
}

// Releasing in the destructor lets children still waiting at the gate go on even if a test never
// calls release().
StartGate::~StartGate() {
  release();
  if (fds_[0] >= 0) close(fds_[0]);
}

// Every child closes its copy of the write end, so that the read sees the end
// of the pipe exactly when the parent closes the last one.
void StartGate::pass() const {
  close(fds_[1]);
  char byte;
  // read returns 0 at end of file and -1 on error; either ends the wait.
  while (read(fds_[0], &byte, 1) > 0) {
  }
}

void StartGate::release() {
  if (fds_[1] >= 0) close(fds_[1]);
  fds_[1] = -1;
}

Child::Child(const ChildSpec& spec, StartGate* gate) : spec_(spec) {
  std::string out = (capture_.path() / "out").string();
  std::string err = (capture_.path() / "err").string();
  // argv and the environment are built before fork, so the child only has to use the prepared
  // pointers.
  std::vector<std::string> argv_texts{spec.program.string()};
  argv_texts.insert(argv_texts.end(), spec.args.begin(), spec.args.end());
  std::vector<std::string> env_texts = child_environment(spec.env);
  std::vector<char*> argv = pointers(argv_texts);
  std::vector<char*> envp = pointers(env_texts);
  pid_ = fork();
  if (pid_ < 0) throw std::runtime_error("fork failed");
  if (pid_ == 0) {
    if (gate != nullptr) gate->pass();
    // Any failure before or in execve exits with 127, which finish then reports as the status.
    if (chdir(spec.cwd.c_str()) != 0) _exit(127);
    if (!freopen(out.c_str(), "w", stdout) || !freopen(err.c_str(), "w", stderr)) _exit(127);
    execve(argv[0], argv.data(), envp.data());
    _exit(127);
  }
  started_ = std::chrono::steady_clock::now();
}

ChildResult Child::finish() {
  ChildResult result;
  int wstatus = 0;
  struct rusage usage {};
  while (true) {
    // Polls every 2 ms without blocking so the time limit can be checked between polls.
    pid_t done = wait4(pid_, &wstatus, WNOHANG, &usage);
    if (done == pid_) break;
    if (std::chrono::steady_clock::now() - started_ > spec_.limit) {
      // Past the limit the child is killed and reaped; WIFEXITED is then false, so status becomes
      // -1.
      kill(pid_, SIGKILL);
      wait4(pid_, &wstatus, 0, &usage);
      result.timed_out = true;
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  result.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
  result.max_rss_kib = usage.ru_maxrss;
  // The captured files are read only after the child has ended.
  result.out = read_file(capture_.path() / "out");
  result.err = read_file(capture_.path() / "err");
  return result;
}

std::string Child::err_so_far() const {
  std::filesystem::path err = capture_.path() / "err";
  return std::filesystem::exists(err) ? read_file(err) : std::string();
}

ChildResult run_child(const ChildSpec& spec) { return Child(spec).finish(); }

ChildSpec command(std::vector<std::string> args) {
  ChildSpec spec;
  spec.args = std::move(args);
  return spec;
}

ChildSpec one_shot(const std::filesystem::path& program) {
  ChildSpec spec;
  spec.program = program;
  return spec;
}

}  // namespace sc
