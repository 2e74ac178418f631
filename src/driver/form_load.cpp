#include "driver/form_load.h"

#include <ostream>

#include "content/content.h"
#include "driver/compile.h"
#include "loader/source_files.h"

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
  ScenarioFiles files{dir, kBuiltInRouteName, kBuiltInScenarioCode};
  DiskSourceFiles sources(files.line_source(), files.train_source(), /*delete_after_use=*/true);
  return compile_and_write(files, sources, /*with_plan=*/true, ui, err,
                           [&] { write_built_in_files(files); });
}

}  // namespace sc
