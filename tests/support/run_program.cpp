#include "support/run_program.h"

#include "support/child_process.h"

namespace sc {

std::string ProgramRun::last_err_line() const {
  std::string text = err;
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  size_t nl = text.rfind('\n');
  return nl == std::string::npos ? text : text.substr(nl + 1);
}

ProgramRun run_program(const std::vector<std::string>& args, const std::filesystem::path& cwd,
                       const std::filesystem::path& program, const Environment& env) {
  ChildSpec spec;
  spec.program = program;
  spec.args = args;
  spec.cwd = cwd;
  for (const auto& [name, value] : env) spec.env[name] = value;
  // No limit of its own: the test's timeout ends a run that hangs.
  spec.limit = std::chrono::hours(24);
  ChildResult r = run_child(spec);
  return ProgramRun{r.status, r.out, r.err};
}

}  // namespace sc
