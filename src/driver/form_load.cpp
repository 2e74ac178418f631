#include "driver/form_load.h"

#include <ostream>

#include "content/content.h"
#include "driver/diagnostics.h"
#include "driver/errore.h"
#include "driver/output_lock.h"
#include "driver/run_guard.h"
#include "loader/source_files.h"
#include "model/memorizza_percorso.h"
#include "platform/atomic_file.h"

namespace sc {
namespace {

void write_built_in_files(const ScenarioFiles& files, const std::string& first_file_note) {
  try {
    dati_linea(files);
  } catch (const FileError& failure) {
    if (first_file_note.empty()) throw;
    throw RunStopped(failure.what() + first_file_note, /*shown=*/false);
  }
  dati_treno(files);
  dati_note(files);
  dati_rallentamenti(files);
  dati_scheda(files);
}

}  // namespace

int Form_Load(ProgressUi& ui, const std::filesystem::path& dir, std::ostream& err,
              const std::string& first_file_note) {
  CompilerState state;
  state.RouteName = kBuiltInRouteName;
  state.ScenarioCode = kBuiltInScenarioCode;
  report_errors_to(state, err);
  ScenarioFiles files{dir, state.RouteName, state.ScenarioCode};
  return run_with_progress(ui, state, [&] {
    DirectoryLock lock = lock_output_directory(dir, err);
    write_built_in_files(files, first_file_note);
    DiskSourceFiles sources(files.line_source(), files.train_source(), /*delete_after_use=*/true);
    int32_t j = 1;
    memorizza_percorso(state, j, sources,
                       BinaryPaths{files.plan_file(), files.station_file(), files.cell_file()});
  });
}

}  // namespace sc
