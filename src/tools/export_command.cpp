#include "tools/export_command.h"

#include <ostream>

#include "content/content.h"
#include "driver/form_load.h"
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
    dati_linea(files);
    dati_treno(files);
    dati_note(files);
    dati_rallentamenti(files);
    dati_scheda(files);
  } catch (const FileError& failure) {
    err << failure.what() << '\n';
    return kExitStopped;
  }
  return kExitOk;
}

}  // namespace sc
