#include "driver/compile.h"

#include <optional>

#include "driver/diagnostics.h"
#include "driver/exit_status.h"
#include "driver/output_lock.h"
#include "driver/run_guard.h"
#include "driver/shown_error.h"
#include "loader/load_sources.h"
#include "model/add_speed_points.h"
#include "model/binary_files.h"
#include "model/fixups.h"
#include "platform/atomic_file.h"
#include "platform/writable_dir.h"

namespace sc {

void compile_scenario(CompilerState& state, CompileRun& run, bool with_plan, SourceFiles& sources) {
  run.with_plan = with_plan;
  run.error_code = 0;
  state.stations = StationTable{};
  load_sources(state, run, sources);
  // Without a cell array there is nothing to walk or write.
  if (!state.has_cells()) stop_with_shown_error(recorded_error(run));
  add_speed_points(state, run);
  if (std::optional<ErrorCode> shown = apply_fixups(state)) {
    if (run.on_fatal) run.on_fatal(fixup_stop_reason(state, run, *shown));
    stop_with_shown_error(*shown);
  }
}

void write_binary_files(const CompilerState& state, const ScenarioFiles& files) {
  // All three are written before any replaces its old file, and renamed
  // together: an interrupted run leaves the old set or the new one.
  FileBatch set;
  size_t complete = 0;
  try {
    if (state.plan.started()) {
      AtomicFileWriter& plan = set.open(files.plan_file());
      stream_plan_file(state.plan, [&plan](size_t offset, std::string_view piece) {
        plan.write_at(offset, piece);
      });
      ++complete;
    }
    set.open(files.station_file()).write(encode_stations(state.stations));
    ++complete;
    set.open(files.cell_file()).write(encode_cells(state.cells));
  } catch (const FileError&) {
    // A file that fails stops the run there; the ones written before it
    // take their place, as they would have one by one.
    set.commit_first(complete);
    throw;
  }
  set.commit();
}

namespace {

// Every name a run writes in its directory, the sources of the one-shot run
// included.
std::vector<std::string> output_names(const ScenarioFiles& files) {
  std::vector<std::string> names;
  for (const std::filesystem::path& file :
       {files.line_source(), files.train_source(), files.notes(), files.slowdown_order(),
        files.train_sheet(), files.plan_file(), files.station_file(), files.cell_file()}) {
    names.push_back(file.filename().string());
  }
  return names;
}

}  // namespace

int compile_and_write(const CompileJob& job, SourceFiles& sources, ProgressUi& ui,
                      std::ostream& err) {
  CompilerState state;
  state.route_name = job.route_name;
  state.scenario_code = job.scenario_code;
  CompileRun run;
  if (job.report_to) {
    job.report_to(run);
  } else {
    report_errors_to(run, err);
  }
  bool refused = false;
  int status = run_with_progress(
      ui, run,
      [&] {
        // A run that writes holds its directory until its last file; `check`
        // writes nothing and waits for no one.
        std::optional<DirectoryLock> lock;
        if (job.write) {
          lock.emplace(lock_output_directory(job.output.dir, err));
          // Left by a run killed outright; with the lock held, no live
          // run's files.
          remove_stale_temporaries(job.output.dir, output_names(job.output));
        }
        if (job.first) job.first();
        compile_scenario(state, run, job.with_plan, sources);
        if (job.compiled) job.compiled(state);
        refused = job.may_write && !job.may_write();
        if (refused) return;
        if (job.write) {
          write_binary_files(state, job.output);
        } else {
          const ScenarioFiles& out = job.output;
          check_directory_makable(job.with_plan ? out.plan_file() : out.station_file());
        }
      },
      job.file_failure_prefix);
  return refused ? kExitWarnings : status;
}

}  // namespace sc
