#include "peak_memory.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <system_error>
#include <vector>

#include "driver/output_names.h"
#include "plain_write.h"

namespace sc {
namespace {

// Runs the program with the arguments, its output thrown away; the exit
// status, or -1, and the child's resource use.
int run_child(const std::filesystem::path& program, std::vector<std::string> args, rusage* usage) {
  args.insert(args.begin(), program.string());
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = fork();
  if (pid < 0) return -1;
  if (pid == 0) {
    int null = open("/dev/null", O_WRONLY);
    dup2(null, STDOUT_FILENO);
    dup2(null, STDERR_FILENO);
    execv(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  if (wait4(pid, &status, 0, usage) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int64_t size_of(const std::filesystem::path& file) {
  std::error_code ec;
  auto size = std::filesystem::file_size(file, ec);
  return ec ? 0 : static_cast<int64_t>(size);
}

}  // namespace

PeakMemory measure_compile_peak(const BenchSources& sources, const std::filesystem::path& dir,
                                const std::filesystem::path& program) {
  PeakMemory peak;
  ScenarioFiles files{dir / "peak", sources.route, sources.scenario};
  std::filesystem::create_directories(files.dir);
  if (!write_plain_file(files.line_source().c_str(), sources.line.data(), sources.line.size()) ||
      !write_plain_file(files.train_source().c_str(), sources.train.data(), sources.train.size())) {
    peak.failure = "cannot write the sources into " + files.dir.string();
    return peak;
  }
  rusage usage{};
  int status = run_child(
      program, {"compile", files.line_source().string(), files.train_source().string()}, &usage);
  if (status != 0) {
    peak.failure = program.string() + " compile ended with status " + std::to_string(status);
    return peak;
  }
  peak.ok = true;
  peak.max_rss_bytes = int64_t{usage.ru_maxrss} * 1024;  // ru_maxrss is in KiB
  peak.output_bytes =
      size_of(files.plan_file()) + size_of(files.station_file()) + size_of(files.cell_file());
  return peak;
}

}  // namespace sc
