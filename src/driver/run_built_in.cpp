#include "driver/run_built_in.h"

#include <ostream>

#include "driver/built_in_files.h"
#include "driver/compile.h"
#include "loader/source_files.h"

namespace sc {

int run_built_in(ProgressUi& ui, const std::filesystem::path& dir, std::ostream& err) {
  ScenarioFiles files{dir, kBuiltInRouteName, kBuiltInScenarioCode};
  DiskSourceFiles sources(files.line_source(), files.train_source(), /*delete_after_use=*/true);
  return compile_and_write(files, sources, /*with_plan=*/true, ui, err,
                           [&] { write_built_in_files(files); });
}

}  // namespace sc
