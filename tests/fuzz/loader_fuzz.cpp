// Feeds arbitrary bytes through the whole in-memory compile: the bytes before
// the first NUL are the line source, the rest the train source. The first
// byte chooses whether the plan is built.
#include <cstddef>
#include <cstdint>
#include <string>

#include "driver/compile.h"
#include "driver/shown_error.h"
#include "loader/source_files.h"
#include "model/binary_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  bool with_plan = (data[0] & 1) != 0;
  std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  size_t split = bytes.find('\0');
  std::string line = bytes.substr(0, split);
  std::string train = split == std::string::npos ? std::string() : bytes.substr(split + 1);

  sc::CompilerState state;
  state.routeName = "R";
  state.scenarioCode = "S";
  sc::MemorySourceFiles sources(line, train);
  try {
    sc::compile_scenario(state, with_plan, sources);
  } catch (const sc::RunStopped&) {
    return 0;
  }
  std::string cells = sc::encode_cells(state.cells);
  std::string stations = sc::encode_stations(state.stations);
  if (cells.size() != state.cells.size() * sc::kCellRecordSize) __builtin_trap();
  if (stations.size() < sc::kStationRecordCount * sc::kStationRecordFixedSize) __builtin_trap();
  return 0;
}
