#ifndef SC_TOOLS_COMPILE_COMMAND_H_
#define SC_TOOLS_COMPILE_COMMAND_H_

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>

#include "platform/ui.h"

namespace sc {

struct CompileRequest {
  std::filesystem::path line_file;
  std::filesystem::path train_file;
  std::optional<std::string> route;     // default: from the line file's name
  std::optional<std::string> scenario;  // default: from the train file's name
  std::optional<std::filesystem::path> out_dir;  // default: the line file's folder
  bool no_plan = false;
};

// The route name and scenario code a request compiles under, as typed.
struct ResolvedNames {
  std::string route;
  std::string scenario;
};
// False, with the reason in `err`, when a name does not follow the pattern
// and no flag gives it, or when a name is empty or holds a path separator.
bool resolve_names(const CompileRequest& request, ResolvedNames* names, std::string* err);

// Compiles an author's two source files, never changing them. Returns the
// exit status; diagnostics go to `err`.
int compile_sources(const CompileRequest& request, ProgressUi& ui, std::ostream& err);

}  // namespace sc

#endif  // SC_TOOLS_COMPILE_COMMAND_H_
