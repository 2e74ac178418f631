#include "model/add_speed_points.h"

#include <algorithm>
#include <initializer_list>
#include <optional>

#include "model/cell_geometry.h"
#include "model/cell_layout.h"
#include "model/error_catalogue.h"

namespace sc {
namespace {

// Signals this many cells (1 km) before a warning get a point.
constexpr int32_t kWarningReach = 20;
// Below this cell a signal has no two cells before it worth marking.
constexpr int32_t kLowestWarnedSignal = 3;
// Slowdowns below this speed get a point every 400 m inside them.
constexpr int16_t kSlowSlowdownSpeed = 110;
constexpr int32_t kPointSpacing = 8;
// How far after a slowdown's end the next signal is looked for.
constexpr int32_t kSignalReach = 12;

// Each band applies above its threshold; its candidates lie nearest..nearest + 2 cells back.
struct Band {
  int32_t threshold;
  int32_t nearest;
};
constexpr Band kLookBackBands[] = {{7, 5}, {13, 11}, {20, 18}};

// Cells outside 0..cell_upper are absent: not free and of no kind.
TrackCell* cell_at(CompilerState& state, int32_t i) {
  if (i < 0 || i > state.cell_upper || static_cast<size_t>(i) >= state.cells.size()) {
    return nullptr;
  }
  return &state.cells[static_cast<size_t>(i)];
}

bool is_free(CompilerState& state, int32_t i) {
  const TrackCell* cell = cell_at(state, i);
  return cell != nullptr && cell->is_free();
}

bool has_kind(CompilerState& state, int32_t i, CellKind kind) {
  const TrackCell* cell = cell_at(state, i);
  return cell != nullptr && cell->kind == kind;
}

// Only kind and speed change: the stretch attributes of the cell stay.
void mark(CompilerState& state, int32_t i) {
  pack(*cell_at(state, i), SpeedPointCell{kAutomaticSpeed});
}

bool mark_first_free(CompilerState& state, std::initializer_list<int32_t> candidates) {
  for (int32_t i : candidates) {
    if (is_free(state, i)) {
      mark(state, i);
      return true;
    }
  }
  return false;
}

// An existing speed point may stay slower than 180 km/h, never faster.
bool cap_speed_point(CompilerState& state, int32_t i) {
  if (!has_kind(state, i, kSpeedPoint)) return false;
  TrackCell& cell = *cell_at(state, i);
  pack(cell, SpeedPointCell{std::min(kAutomaticSpeed, unpack_speed_point(cell).kmh)});
  return true;
}

// A point just before every signal in the 20 cells before the warning at c.
void points_before_warned_signals(CompilerState& state, CompileRun& run, int32_t c) {
  for (int32_t a = 1; a <= kWarningReach; ++a) {
    int32_t s = c - a;
    if (s < kLowestWarnedSignal) return;
    if (!has_kind(state, s, kSignal)) continue;
    if (mark_first_free(state, {s - 1, s - 2})) continue;
    if (cap_speed_point(state, s - 1) || cap_speed_point(state, s - 2)) continue;
    record_error(run, ErrorCode::kSignalBeforeWarning, s * kCellLength);
  }
}

// A point in each band before the start at c that the line is long enough for.
void look_back_points(CompilerState& state, CompileRun& run, int32_t c) {
  for (const Band& band : kLookBackBands) {
    if (c <= band.threshold) continue;
    int32_t first = c - band.nearest;
    if (!mark_first_free(state, {first, first - 1, first - 2})) {
      record_error(run, ErrorCode::kLookBackBand, c * kCellLength);
    }
  }
}

// The first slowdown end after the start at c, if any up to cell_upper. Marking
// never creates or removes an end, so the search may run before the points.
std::optional<int32_t> find_slowdown_end(CompilerState& state, int32_t c) {
  for (int32_t p = c + 1; p <= state.cell_upper; ++p) {
    if (has_kind(state, p, kSlowdownEnd)) return p;
  }
  return std::nullopt;
}

// A point every 8 cells from the start at c up to the end cell (or
// cell_upper); the count restarts from the cell actually marked. After a
// failure the count has passed 8 and places nothing more.
void points_inside_slowdown(CompilerState& state, CompileRun& run, int32_t c, int32_t last) {
  int32_t n = 0;
  for (int32_t p = c + 1; p <= last; ++p) {
    if (++n != kPointSpacing) continue;
    bool marked = false;
    for (int32_t offset : {0, -1, 1}) {
      if (is_free(state, p + offset)) {
        mark(state, p + offset);
        n = -offset;
        marked = true;
        break;
      }
    }
    if (!marked) record_error(run, ErrorCode::kInsideOrAfterSlowdown, p * kCellLength);
  }
}

// A point before the first signal in the 12 cells after the end cell e.
void point_after_slowdown(CompilerState& state, CompileRun& run, int32_t e) {
  for (int32_t g = e; g <= e + kSignalReach; ++g) {
    if (!has_kind(state, g, kSignal)) continue;
    if (g - 1 <= 0) return;
    if (!mark_first_free(state, {g - 1, g - 2})) {
      record_error(run, ErrorCode::kInsideOrAfterSlowdown, e * kCellLength);
    }
    return;
  }
}

// Every point a slowdown starting at cell c asks for: before it, inside it, after it.
void points_around_slowdown(CompilerState& state, CompileRun& run, int32_t c) {
  look_back_points(state, run, c);
  std::optional<int32_t> end = find_slowdown_end(state, c);
  if (unpack_slowdown(*cell_at(state, c)).speed < kSlowSlowdownSpeed) {
    points_inside_slowdown(state, run, c, end.value_or(state.cell_upper));
  }
  if (end) point_after_slowdown(state, run, *end);
}

}  // namespace

void add_speed_points(CompilerState& state, CompileRun& run) {
  const int32_t last = state.cell_upper - 2;
  for (int32_t c = 1; c <= last; ++c) {
    if (has_kind(state, c, kSlowdownWarning)) points_before_warned_signals(state, run, c);
    if (has_kind(state, c, kSlowdownStart)) points_around_slowdown(state, run, c);
  }
}

}  // namespace sc
