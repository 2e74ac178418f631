#include "driver/form_load.h"

#include <ostream>

#include "content/content.h"
#include "driver/diagnostics.h"
#include "driver/errore.h"
#include "loader/source_files.h"
#include "model/memorizza_percorso.h"
#include "platform/atomic_file.h"

namespace sc {
namespace {

void write_built_in_files(const ScenarioFiles& files) {
  dati_linea(files);
  dati_treno(files);
  dati_note(files);
  dati_rallentamenti(files);
  dati_scheda(files);
}

}  // namespace

int Form_Load(ProgressUi& ui, const std::filesystem::path& dir, std::ostream& err) {
  CompilerState state;
  state.RouteName = kBuiltInRouteName;
  state.ScenarioCode = kBuiltInScenarioCode;
  report_errors_to(state, err);
  ui.show_progress();
  ScenarioFiles files{dir, state.RouteName, state.ScenarioCode};
  int status = kExitOk;
  try {
    write_built_in_files(files);
    DiskSourceFiles sources(files.line_source(), files.train_source(), /*delete_after_use=*/true);
    int32_t j = 1;
    memorizza_percorso(state, j, sources,
                       BinaryPaths{files.plan_file(), files.station_file(), files.cell_file()});
    status = state.errorCode == 0 ? kExitOk : kExitWithErrors;
  } catch (const RunStopped& stop) {
    ui.show_message(stop.what());
    status = kExitStopped;
  } catch (const FileError& failure) {
    ui.show_message(failure.what());
    status = kExitStopped;
  }
  ui.close();
  return status;
}

}  // namespace sc
