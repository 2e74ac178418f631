// Feeds arbitrary bytes through the whole in-memory compile (load, walk,
// fix-ups), with every error and warning formatted (source line and caret
// included) as an author would read it and checked to stand inside its file, the station encoder
// and, for short routes, the making of the plan file's bytes. The input's layout is in
// loader_input.h.
//
// Speed: the route length is capped (see kFuzzRouteCap), the plan is made
// only up to kFuzzPlanCap metres, and the cell file is not encoded: its
// encoder writes every cell alike, whatever it holds, and the decoders target
// round-trips it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "driver/compile.h"
#include "driver/diagnostics.h"
#include "driver/shown_error.h"
#include "fuzz/loader_input.h"
#include "loader/source_files.h"
#include "model/binary_files.h"

// A located diagnostic stands inside its file, its caret on a byte of its
// line (or just after its last one).
void check_spot(const sc::SourceSpot& at) {
  if (!at.located()) return;
  if (at.column < 1 || static_cast<size_t>(at.column) > at.source_line.size() + 1) __builtin_trap();
}

void check_spots(const sc::SourceSpot& at, const std::vector<sc::Note>& notes) {
  check_spot(at);
  for (const sc::Note& note : notes) check_spot(note.at);
}

// The plan of a route up to 1 km: the points of its curves and straights are
// all computed, and the file stays under 200 KB.
constexpr int32_t kFuzzPlanCap = 8000;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  sc::LoaderInput input = sc::split_loader_input(data, size);
  if (input.line) sc::cap_route_length(*input.line, sc::kFuzzRouteCap);

  sc::CompilerState state;
  state.route_name = "R";
  state.scenario_code = "S";
  sc::MemorySourceFiles sources(std::move(input.line), std::move(input.train));
  size_t printed = 0;
  sc::CompileRun run;
  run.on_error = [&printed](const sc::RecordedError& e) {
    check_spots(e, e.notes);
    printed += sc::format_diagnostic(e).size();
  };
  run.on_warning = [&printed](const sc::Warning& w) {
    check_spots(w, w.notes);
    printed += sc::format_warning(w).size();
  };
  run.on_fatal = [&printed](const sc::RecordedError& e) {
    check_spot(e);
    printed += sc::format_fatal(e).size();
  };
  try {
    sc::compile_scenario(state, run, input.with_plan, sources);
  } catch (const sc::RunStopped&) {
    return 0;
  }
  if (state.cells.size() != static_cast<size_t>(state.cell_upper) + 1) __builtin_trap();
  std::string stations = sc::encode_stations(state.stations);
  if (stations.size() < sc::kStationRecordCount * sc::kStationRecordFixedSize) __builtin_trap();
  if (state.plan.started() && state.plan.upper() <= kFuzzPlanCap) {
    // Every byte of the plan file is made once, inside the file.
    size_t size = sc::plan_file_size(state.plan);
    size_t made = 0;
    sc::stream_plan_file(state.plan, [&](size_t offset, std::string_view piece) {
      if (offset + piece.size() > size) __builtin_trap();
      made += piece.size();
    });
    if (made != size) __builtin_trap();
  }
  return 0;
}
