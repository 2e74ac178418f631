#include "analysis/run_input.h"

#include <algorithm>

#include "model/cell_geometry.h"
#include "model/cell_layout.h"
#include "model/stretch_codes.h"

namespace sc {
namespace {

// The speed cells stop three short of the last: beyond them nothing is
// filled, and no station reaches there.
int32_t speed_cells(const CellArray& cells) {
  return std::max(static_cast<int32_t>(cells.size()) - 3, 0);
}

const LoadedRecord* record_holding(const std::vector<LoadedRecord>& records, const char* name,
                                   int32_t cell) {
  for (const LoadedRecord& r : records) {
    if (r.name == name && std::binary_search(r.cells.begin(), r.cells.end(), cell)) return &r;
  }
  return nullptr;
}

// A slowdown's start stands in the cell after its first metre, its end in
// the cell after its last; a slowdown of length 0 keeps only its start.
// Each start runs to the first end at or after it, as the simulator pairs them.
std::vector<Slowdown> slowdowns_of(const CellArray& cells,
                                   const std::vector<LoadedRecord>& records) {
  std::vector<Slowdown> found;
  int32_t upper = speed_cells(cells);
  for (int32_t s = 1; s <= upper; ++s) {
    const TrackCell& start = cells[static_cast<size_t>(s)];
    if (start.kind != kSlowdownStart) continue;
    int32_t e = s;
    for (int32_t c = s + 1; c <= upper; ++c) {
      if (cells[static_cast<size_t>(c)].kind == kSlowdownEnd) {
        e = c;
        break;
      }
    }
    Slowdown d;
    d.start_m = (s - 1) * kCellLength;
    d.end_m = (e - 1) * kCellLength;
    d.speed_kmh = unpack_slowdown(start).speed;
    if (const LoadedRecord* r = record_holding(records, "slowdown", s)) d.at = r->at;
    found.push_back(d);
  }
  return found;
}

std::vector<TimedStation> stations_of(const StationTable& stations,
                                      const std::vector<LoadedRecord>& records) {
  std::vector<const LoadedRecord*> lines;
  for (const LoadedRecord& r : records) {
    if (r.name == "station") lines.push_back(&r);
  }
  std::vector<TimedStation> timed;
  for (int n = kFirstStationRecord; n < kFirstSignboardRecord; ++n) {
    const StationRecord& s = stations[static_cast<size_t>(n)];
    if (s.time_of_day == 0) continue;
    TimedStation t{s.name, s.position, s.time_of_day, {}};
    size_t line = static_cast<size_t>(n - kFirstStationRecord);
    if (line < lines.size()) t.at = lines[line]->at;
    timed.push_back(std::move(t));
  }
  return timed;
}

}  // namespace

RunInput run_input_of(const CellArray& cells, const StationTable& stations,
                      const std::vector<LoadedRecord>& records) {
  RunInput in;
  in.limit_kmh.resize(static_cast<size_t>(speed_cells(cells)));
  in.gradient_per_mille.resize(in.limit_kmh.size());
  for (size_t c = 0; c < in.limit_kmh.size(); ++c) {
    in.limit_kmh[c] = line_speed_kmh(cells[c].line_speed);
    in.gradient_per_mille[c] = gradient_per_mille(cells[c].gradient_code);
  }
  in.slowdowns = slowdowns_of(cells, records);
  for (const Slowdown& d : in.slowdowns) {
    size_t last = std::min(static_cast<size_t>(d.end_m / kCellLength), in.limit_kmh.size());
    for (size_t c = static_cast<size_t>(d.start_m / kCellLength); c < last; ++c) {
      int32_t& limit = in.limit_kmh[c];
      limit = std::min(limit, d.speed_kmh);
    }
  }
  in.stations = stations_of(stations, records);
  in.braked_mass = stations[kTrainRecord].zone_start;
  return in;
}

RunInput run_input_of(const CompilerState& state, const std::vector<LoadedRecord>& records) {
  return run_input_of(state.cells, state.stations, records);
}

}  // namespace sc
