#include "tools/page/route_view_objects.h"

#include <cmath>
#include <numbers>

#include "model/cell_geometry.h"

namespace sc {
namespace {

// Curvature below this (a radius above 50 km) counts as straight.
constexpr double kStraight = 1.0 / 50000.0;
// Curvatures within this share of each other belong to one curve.
constexpr double kSameCurvature = 0.02;
// Shorter runs are the joints between curves, not curves.
constexpr int32_t kShortestCurve = 10;

double heading(const PlanPoint& from, const PlanPoint& to) {
  return std::atan2(to.x - from.x, to.y - from.y);
}

// The turn of the heading over one metre, in radians, between -pi and pi.
double turn(double before, double after) {
  double d = after - before;
  while (d > std::numbers::pi) d -= 2 * std::numbers::pi;
  while (d < -std::numbers::pi) d += 2 * std::numbers::pi;
  return d;
}

// The turn at point i, from the two steps that meet there; 0 across a gap.
double turn_at(const std::vector<PlanPoint>& plan, size_t i) {
  bool steps = plan[i].metre == plan[i - 1].metre + 1 && plan[i - 1].metre == plan[i - 2].metre + 1;
  return steps ? turn(heading(plan[i - 2], plan[i - 1]), heading(plan[i - 1], plan[i])) : 0.0;
}

}  // namespace

std::vector<CurveView> measure_curves(const std::vector<PlanPoint>& plan) {
  std::vector<CurveView> out;
  int32_t from = -1;
  double sum = 0.0;
  int count = 0;
  auto close = [&](int32_t to) {
    if (from >= 0 && to - from >= kShortestCurve) {
      double mean = sum / count;
      out.push_back({static_cast<double>(from), static_cast<double>(to),
                     static_cast<int>(std::lround(1.0 / std::abs(mean))), mean > 0});
    }
    from = -1;
  };
  for (size_t i = 2; i < plan.size(); ++i) {
    double c = turn_at(plan, i);
    bool curved = std::abs(c) > kStraight;
    if (from >= 0) {
      double mean = sum / count;
      if (curved && (c > 0) == (mean > 0) &&
          std::abs(c - mean) <= kSameCurvature * std::abs(mean)) {
        sum += c;
        ++count;
        continue;
      }
      close(plan[i - 1].metre);
    }
    if (curved) {
      from = plan[i - 1].metre;
      sum = c;
      count = 1;
    }
  }
  if (!plan.empty()) close(plan.back().metre);
  return out;
}

std::vector<SpanView> mountain_spans(const CellArray& cells) {
  std::vector<SpanView> out;
  for (size_t k = 0; k < cells.size();) {
    uint8_t code = cells[k].scenery_code;
    size_t end = k + 1;
    while (end < cells.size() && cells[end].scenery_code == code) ++end;
    if (code != 0) {
      out.push_back(
          {static_cast<double>(k * kCellLength), static_cast<double>(end * kCellLength), code});
    }
    k = end;
  }
  return out;
}

void add_route_objects(const CellArray& cells, RouteView& view) {
  view.mountains = mountain_spans(cells);
  view.curves = measure_curves(view.plan);
}

}  // namespace sc
