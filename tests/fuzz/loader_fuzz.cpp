// Feeds arbitrary bytes through the whole in-memory compile (load, walk,
// fix-ups) and the station encoder. The input's layout is in loader_input.h.
//
// Speed: the route length is capped (see kFuzzRouteCap), and the cell file is
// not encoded: its encoder writes every cell alike, whatever it holds, and the
// decoders target round-trips it.
#include <cstddef>
#include <cstdint>
#include <string>

#include "driver/errore.h"
#include "fuzz/loader_input.h"
#include "loader/source_files.h"
#include "model/binary_files.h"
#include "model/memorizza_percorso.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  sc::LoaderInput input = sc::split_loader_input(data, size);
  if (input.line) sc::cap_route_length(*input.line, sc::kFuzzRouteCap);

  sc::CompilerState state;
  state.RouteName = "R";
  state.ScenarioCode = "S";
  sc::MemorySourceFiles sources(std::move(input.line), std::move(input.train));
  try {
    sc::compile_scenario(state, input.plan_enabled, sources);
  } catch (const sc::RunStopped&) {
    return 0;
  }
  if (state.cells.size() != static_cast<size_t>(state.cellUpper) + 1) __builtin_trap();
  std::string stations = sc::encode_stations(state.stations);
  if (stations.size() < sc::kStationRecordCount * sc::kStationRecordFixedSize) __builtin_trap();
  return 0;
}
