#include "tools/export_command.h"

#include <ostream>

#include "driver/built_in_files.h"
#include "driver/exit_status.h"
#include "platform/atomic_file.h"

namespace sc {

int export_built_in(const std::filesystem::path& dir, std::ostream& err) {
  std::error_code ec;
  if (!std::filesystem::is_directory(dir, ec)) {
    err << "export: \"" << dir.string() << "\" is not a directory\n";
    return kExitStopped;
  }
  ScenarioFiles files{dir, kBuiltInRouteName, kBuiltInScenarioCode};
  try {
    write_built_in_files(files);
  } catch (const FileError& failure) {
    err << failure.what() << '\n';
    return kExitStopped;
  }
  return kExitOk;
}

}  // namespace sc
