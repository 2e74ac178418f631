#include "driver/run_built_in.h"

#include <ostream>

#include "driver/built_in_files.h"
#include "driver/compile.h"
#include "loader/source_files.h"
#include "platform/program_dir.h"

namespace sc {

int run_built_in(ProgressUi& ui, const std::filesystem::path& dir, std::ostream& err,
                 const std::string& first_file_note) {
  CompileJob job;
  job.output = ScenarioFiles{dir, kBuiltInRouteName, kBuiltInScenarioCode};
  job.route_name = kBuiltInRouteName;
  job.scenario_code = kBuiltInScenarioCode;
  job.first = [&] { write_built_in_files(job.output, first_file_note); };
  DiskSourceFiles sources(job.output.line_source(), job.output.train_source(),
                          /*delete_after_use=*/true);
  return compile_and_write(job, sources, ui, err);
}

int run_beside_program(std::ostream& err) {
  auto ui = make_ui(err);
  return run_built_in(*ui, program_directory(), err, kRunElsewhereNote);
}

}  // namespace sc
