// Runs the built scenario-compiler as a separate process, without a display.
#ifndef SC_TESTS_SUPPORT_RUN_PROGRAM_H_
#define SC_TESTS_SUPPORT_RUN_PROGRAM_H_

#include <filesystem>
#include <string>
#include <utility>
#include <vector>
#include "support/build_paths.h"

namespace sc {

struct ProgramRun {
  int status = -1;
  std::string out;
  std::string err;
  // The last line written to standard error, without its line end.
  std::string last_err_line() const;
};

using Environment = std::vector<std::pair<std::string, std::string>>;

// Runs `program` (default: the built scenario-compiler) with `args` in `cwd`,
// with DISPLAY unset and then the variables of `env` set.
ProgramRun run_program(const std::vector<std::string>& args,
                       const std::filesystem::path& cwd = std::filesystem::current_path(),
                       const std::filesystem::path& program = sc::program_path(),
                       const Environment& env = {});

}  // namespace sc

#endif  // SC_TESTS_SUPPORT_RUN_PROGRAM_H_
