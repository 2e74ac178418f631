#include "driver/compile.h"

#include <optional>

#include "driver/diagnostics.h"
#include "driver/run_guard.h"
#include "driver/shown_error.h"
#include "loader/load_sources.h"
#include "model/add_speed_points.h"
#include "model/binary_files.h"
#include "model/fixups.h"

namespace sc {

void compile_scenario(CompilerState& state, bool with_plan, SourceFiles& sources) {
  state.planEnabled = with_plan ? 1 : 0;
  state.errorCode = 0;
  state.stations = StationTable{};
  load_sources(state, sources);
  // Without a cell array there is nothing to walk or write.
  if (!state.has_cells()) stop_with_shown_error(recorded_error(state));
  add_speed_points(state);
  if (std::optional<ErrorCode> shown = apply_fixups(state)) stop_with_shown_error(*shown);
}

void write_binary_files(const CompilerState& state, const ScenarioFiles& files) {
  if (state.planEnabled != 0) write_plan_file(state.plan, files.plan_file());
  write_station_file(state.stations, files.station_file());
  write_cell_file(state.cells, files.cell_file());
}

int compile_and_write(const ScenarioFiles& files, SourceFiles& sources, bool with_plan,
                      ProgressUi& ui, std::ostream& err, const std::function<void()>& first) {
  CompilerState state;
  state.routeName = files.routeName;
  state.scenarioCode = files.scenarioCode;
  report_errors_to(state, err);
  return run_with_progress(ui, state, [&] {
    if (first) first();
    compile_scenario(state, with_plan, sources);
    write_binary_files(state, files);
  });
}

}  // namespace sc
