#include "model/memorizza_percorso.h"

#include <string>

#include "driver/errore.h"
#include "loader/memorizza_dati.h"
#include "model/binary_files.h"
#include "model/check_codes.h"
#include "model/elabora_celle.h"
#include "model/error_catalogue.h"

namespace sc {
namespace {

// Marks cell 1 of every compiled cell file.
constexpr int16_t kCellFileMark = 5121;
constexpr int16_t kStationFileMark = 610;
constexpr int kHeaderCell = 1;

}  // namespace

void apply_fixups(CompilerState& state) {
  StationRecord& route = state.stations[kRouteRecord];
  TrackCell& header = state.cells[kHeaderCell];
  if (route.wordA != 0 || header.valueA != 0) errore(std::to_string(kErrorHeaderSlotTaken));
  route.wordA = kStationFileMark;
  header.valueA = kCellFileMark;
  if (route.timeOfDay != 0 || header.valueB != 0) errore(std::to_string(kErrorCheckSlotTaken));
  route.timeOfDay = codice_gara_st(state);
  header.valueB = static_cast<int16_t>(codice_gara_og(state));
}

void compile_scenario(CompilerState& state, int32_t j, SourceFiles& sources) {
  state.planEnabled = j;
  state.errorCode = 0;
  state.stations = StationTable{};
  memorizza_dati(state, sources);
  // Without a cell array there is nothing to walk or write.
  if (!state.has_cells()) errore(std::to_string(state.errorCode));
  elabora_celle(state);
  apply_fixups(state);
}

void write_binary_files(const CompilerState& state, const BinaryPaths& paths) {
  if (state.planEnabled != 0) write_plan_file(state.plan, paths.plan);
  write_station_file(state.stations, paths.stations);
  write_cell_file(state.cells, paths.cells);
}

void memorizza_percorso(CompilerState& state, int32_t& j, SourceFiles& sources,
                        const BinaryPaths& paths) {
  compile_scenario(state, j, sources);
  write_binary_files(state, paths);
}

}  // namespace sc
