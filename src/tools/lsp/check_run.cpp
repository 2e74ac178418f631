#include "tools/lsp/check_run.h"

#include <exception>

#include "analysis/run_input.h"
#include "analysis/timetable.h"
#include "driver/compile.h"
#include "driver/shown_error.h"
#include "loader/source_files.h"
#include "model/windows_1252.h"
#include "platform/atomic_file.h"
#include "tools/commands/compile_command.h"

namespace sc::lsp {
namespace {

// The names the scenario stores, as `check` takes them from the file names;
// a name that does not follow the pattern changes no diagnostic, so an
// empty one stands in for it.
void set_names(const CheckInput& input, CompilerState& state) {
  CompileRequest request;
  request.line_file = input.line_file;
  request.train_file = input.train_file;
  ResolvedNames names;
  std::string why;
  if (!resolve_names(request, &names, &why)) return;
  windows_1252_from_utf8(names.route, &state.route_name, &why);
  windows_1252_from_utf8(names.scenario, &state.scenario_code, &why);
}

}  // namespace

CheckResult check_sources(const CheckInput& input) {
  CheckResult result;
  CompilerState state;
  set_names(input, state);
  CompileRun run;
  std::map<std::string, size_t> kept;
  // True while the spot's file has room for one more diagnostic.
  auto room = [&result, &kept](const SourceSpot& at) {
    size_t& count = kept[at.file];
    if (count < kMaxDiagnosticsPerFile) {
      ++count;
      return true;
    }
    ++result.hidden[at.file];
    return false;
  };
  run.on_error = [&result, room](const RecordedError& error) {
    if (room(error)) result.errors.push_back(error);
  };
  run.on_warning = [&result, room](const Warning& warning) {
    if (room(warning)) result.warnings.push_back(warning);
  };
  // The record behind a shown error, as the error the editor shows there.
  run.on_fatal = [&result](const RecordedError& reason) { result.errors.push_back(reason); };
  std::vector<LoadedRecord> records;
  run.on_record = [&records](const LoadedRecord& r) { records.push_back(r); };
  MemorySourceFiles sources(input.line_bytes, input.train_bytes, input.line_file.string(),
                            input.train_file.string());
  try {
    compile_scenario(state, run, /*with_plan=*/true, sources);
    RunInput analysed = run_input_of(state, records);
    result.advice = timetable_findings(analysed, analyse_timetable(analysed, RunOptions{}));
  } catch (const RunStopped& stop) {
    result.stopped = stop.what();
  } catch (const FileError& failure) {
    result.stopped = failure.what();
  } catch (const std::exception& failure) {
    // Out of memory, say: the editor hears of it, the server goes on.
    result.stopped = std::string("the check stopped: ") + failure.what();
  }
  return result;
}

}  // namespace sc::lsp
