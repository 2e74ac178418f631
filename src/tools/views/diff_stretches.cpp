// Values every cell holds, compared as runs of cells: line speed, gradient,
// adhesion and scenery; and the approach codes and marks that objects write
// into the cells around them.
#include <algorithm>
#include <functional>

#include "model/cell_geometry.h"
#include "model/cell_layout.h"
#include "tools/views/decoded_view.h"
#include "tools/views/diff_parts.h"

namespace sc {
namespace {

struct StretchValue {
  const char* kind;
  const char* unit;
  std::function<std::string(const TrackCell&)> words;
};

const StretchValue kStretchValues[] = {
    {"line speed", "km/h", [](const TrackCell& c) { return std::to_string(c.line_speed_kmh()); }},
    {"gradient", "\u2030", [](const TrackCell& c) { return signed_text(c.gradient_per_mille()); }},
    {"adhesion", "", [](const TrackCell& c) { return std::to_string(c.adhesion_code); }},
    {"scenery", "", [](const TrackCell& c) { return std::to_string(c.scenery_code); }},
};

// One change per run of cells whose old and new words are each the same.
void diff_runs(const StretchValue& value, const CellArray& a, const CellArray& b, size_t cells,
               std::vector<Change>& out) {
  size_t k = 0;
  while (k < cells) {
    std::string before = value.words(a[k]);
    std::string after = value.words(b[k]);
    size_t end = k + 1;
    if (before != after) {
      while (end < cells && value.words(a[end]) == before && value.words(b[end]) == after) ++end;
      out.push_back(stretch_change(value.kind, static_cast<int32_t>(k) * kCellLength,
                                   static_cast<int32_t>(end) * kCellLength, before, after,
                                   value.unit));
    }
    k = end;
  }
}

// Cells this close to a changed object hold what that object writes around
// it: a signal's approach codes reach 400 m (8 cells) before it, a station's
// four cells before its mark.
constexpr int32_t kFollowOnReach = 10;

}  // namespace

bool near_touched(int32_t cell, const TouchedCells& touched) {
  auto it = std::lower_bound(touched.begin(), touched.end(), cell - kFollowOnReach);
  return it != touched.end() && *it <= cell + kFollowOnReach;
}

size_t common_route_cells(const CellArray& a, const CellArray& b) {
  if (a.size() == b.size()) return a.size();
  size_t shorter = std::min(a.size(), b.size());
  constexpr size_t kMarginCells = kRouteMargin / kCellLength;
  return shorter > kMarginCells ? shorter - kMarginCells : 0;
}

void diff_stretches(const CompiledScenario& a, const CompiledScenario& b,
                    std::vector<Change>& out) {
  size_t cells = common_route_cells(a.cells, b.cells);
  for (const StretchValue& value : kStretchValues) diff_runs(value, a.cells, b.cells, cells, out);
}

void diff_follow_ons(const CompiledScenario& a, const CompiledScenario& b,
                     const TouchedCells& touched, std::vector<Change>& out) {
  TouchedCells sorted = touched;
  std::sort(sorted.begin(), sorted.end());
  size_t cells = common_route_cells(a.cells, b.cells);
  for (size_t k = 0; k < cells; ++k) {
    uint8_t before = a.cells[k].approach_code;
    uint8_t after = b.cells[k].approach_code;
    auto cell = static_cast<int32_t>(k);
    if (before == after || near_touched(cell, sorted)) continue;
    auto words = [](uint8_t code) {
      std::string text = describe_approach_code(code);
      return text.empty() ? std::string("none") : text;
    };
    out.push_back(field_change({"approach code", "", cell * kCellLength},
                               "cell " + std::to_string(k), words(before), words(after)));
  }
  append_follow_on_objects(a, b, sorted, out);
}

}  // namespace sc
