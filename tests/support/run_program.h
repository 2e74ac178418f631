// Runs the built scenario-compiler as a separate process, without a display.
#ifndef SC_TESTS_SUPPORT_RUN_PROGRAM_H_
#define SC_TESTS_SUPPORT_RUN_PROGRAM_H_

#include <filesystem>
#include <string>
#include <vector>

namespace sc {

struct ProgramRun {
  int status = -1;
  std::string out;
  std::string err;
  // The last line written to standard error, without its line end.
  std::string last_err_line() const;
};

// Runs `program` (default: the built scenario-compiler) with `args` in `cwd`.
ProgramRun run_program(const std::vector<std::string>& args,
                       const std::filesystem::path& cwd = std::filesystem::current_path(),
                       const std::filesystem::path& program = SC_PROGRAM);

}  // namespace sc

#endif  // SC_TESTS_SUPPORT_RUN_PROGRAM_H_
