#include "driver/run_built_in.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ostream>

#include "driver/built_in_files.h"
#include "driver/compile.h"
#include "loader/source_files.h"
#include "platform/atomic_file.h"
#include "platform/program_dir.h"

namespace sc {
namespace {

// The one-shot run's sources are its own: each is deleted as soon as the
// loader is done with it, whether it was read to its end or an error left it.
class DeletedWhenConsumed : public DiskSourceFiles {
 public:
  using DiskSourceFiles::DiskSourceFiles;
  // A file that cannot be deleted throws FileError.
  void consumed(SourceKind kind) override {
    const std::filesystem::path& file = path(kind);
    if (unlink(file.c_str()) != 0 && errno != ENOENT) {
      throw FileError::with_message(file, "cannot delete \"" + file.string() +
                                              "\": " + std::strerror(errno));
    }
  }
};

}  // namespace

int run_built_in(ProgressUi& ui, const std::filesystem::path& dir, std::ostream& err,
                 const std::string& first_file_note) {
  CompileJob job;
  job.output = ScenarioFiles{dir, kBuiltInRouteName, kBuiltInScenarioCode};
  job.route_name = kBuiltInRouteName;
  job.scenario_code = kBuiltInScenarioCode;
  job.first = [&] { write_built_in_files(job.output, first_file_note); };
  DeletedWhenConsumed sources(job.output.line_source(), job.output.train_source());
  return compile_and_write(job, sources, ui, err);
}

int run_beside_program(std::ostream& err) {
  auto ui = make_ui(err);
  return run_built_in(*ui, program_directory(), err, kRunElsewhereNote);
}

}  // namespace sc
