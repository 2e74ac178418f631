#include "support/route_layout.h"

#include <algorithm>

#include "support/route_parts.h"

namespace sc {
namespace {

// Densities of the built-in route, per 100 km.
constexpr int32_t kCurvesPer100Km = 183;
constexpr int32_t kGradientsPer100Km = 175;
constexpr int32_t kSpeedLimitsPer100Km = 23;

constexpr int32_t kLongestCurve = 1150;
constexpr int32_t kLongestMountain = 750;
// Mountains are spread one to a stretch of at least this length.
constexpr int32_t kMountainStretch = 200;
constexpr int32_t kSteepest = 22;  // per mille, up or down

constexpr int32_t kLineSpeeds[] = {30, 60, 70, 75, 90, 95, 100, 110, 120};

// Cells in the slot [from, to) and a start moved into its first quarter.
int32_t start_in_slot(SeededRandom& rnd, int32_t from, int32_t to) {
  int32_t cells = (to - from) / kGrid;
  return from + kGrid * rnd.between(0, cells / 4);
}

// Classes 6, 5, 4 and 3 in the proportions of the built-in curves.
int32_t curve_class(SeededRandom& rnd) {
  int32_t r = rnd.between(0, 182);
  if (r < 105) return 6;
  if (r < 155) return 5;
  if (r < 178) return 4;
  return 3;
}

void plan_curves(RouteLayout& layout, SeededRandom& rnd, int32_t grid_length) {
  int32_t n = at_density(grid_length, kCurvesPer100Km);
  for (int32_t i = 0; i < n; ++i) {
    int32_t to = slot_start(i + 1, n, grid_length);
    int32_t start = start_in_slot(rnd, slot_start(i, n, grid_length), to);
    int32_t longest = std::min(kLongestCurve, to - start);
    if (longest < kGrid) continue;
    int32_t length = kGrid * rnd.between(1, longest / kGrid);
    layout.curves.push_back({start, length, curve_class(rnd), rnd.chance(50) ? 'd' : 's'});
  }
}

void plan_gradients(RouteLayout& layout, SeededRandom& rnd, int32_t grid_length) {
  int32_t n = std::max(1, at_density(grid_length, kGradientsPer100Km));
  int32_t permille = 0;
  for (int32_t i = 0; i < n; ++i) {
    int32_t start = 0;
    if (i > 0) {
      start = start_in_slot(rnd, slot_start(i, n, grid_length), slot_start(i + 1, n, grid_length));
      if (start <= layout.gradients.back().start) continue;
    }
    // About one piece in six is level, as on the built-in route.
    permille =
        rnd.chance(16) ? 0 : std::clamp(permille + rnd.between(-8, 8), -kSteepest, kSteepest);
    layout.gradients.push_back({start, permille});
  }
}

// Types 1, 2, 11 and 12 in the proportions of the built-in mountains.
int32_t mountain_type(SeededRandom& rnd) {
  int32_t r = rnd.between(0, 39);
  if (r < 24) return 1;
  if (r < 29) return 2;
  if (r < 37) return 11;
  return 12;
}

void plan_mountains(RouteLayout& layout, SeededRandom& rnd, int32_t grid_length) {
  int32_t n = std::min(kMaxGeneratedMountains, grid_length / kMountainStretch);
  for (int32_t i = 0; i < n; ++i) {
    int32_t to = slot_start(i + 1, n, grid_length);
    int32_t start = start_in_slot(rnd, slot_start(i, n, grid_length), to);
    // A gap of at least 50 m keeps spans apart.
    int32_t longest = std::min(kLongestMountain, to - start - kGrid);
    if (longest < kGrid) continue;
    int32_t end = start + kGrid * rnd.between(1, longest / kGrid);
    layout.mountains.push_back({start, end, mountain_type(rnd)});
  }
}

void plan_speed_limits(RouteLayout& layout, SeededRandom& rnd, int32_t grid_length) {
  int32_t n = std::max(1, at_density(grid_length, kSpeedLimitsPer100Km));
  layout.speed_limits.push_back({0, 70});
  for (int32_t i = 1; i < n; ++i) {
    int32_t start =
        start_in_slot(rnd, slot_start(i, n, grid_length), slot_start(i + 1, n, grid_length));
    if (start <= layout.speed_limits.back().position) continue;
    int32_t speed = kLineSpeeds[rnd.index(std::size(kLineSpeeds))];
    layout.speed_limits.push_back({start, speed});
  }
}

}  // namespace

int32_t at_density(int32_t grid_length, int32_t per_100_km) {
  constexpr int64_t kHundredKm = 100000;
  return static_cast<int32_t>((int64_t{grid_length} * per_100_km + kHundredKm / 2) / kHundredKm);
}

int32_t slot_start(int32_t i, int32_t n, int32_t grid_length) {
  return static_cast<int32_t>(int64_t{i} * grid_length / n / kGrid * kGrid);
}

void plan_track(RouteLayout& layout, SeededRandom& rnd, int32_t grid_length) {
  plan_curves(layout, rnd, grid_length);
  plan_gradients(layout, rnd, grid_length);
  plan_mountains(layout, rnd, grid_length);
  plan_speed_limits(layout, rnd, grid_length);
}

RouteLayout plan_route(int32_t length_m, uint32_t seed) {
  RouteLayout layout;
  layout.length = length_m;
  int32_t grid_length = length_m / kGrid * kGrid;
  SeededRandom rnd(seed);
  plan_track(layout, rnd, grid_length);
  place_objects(layout, rnd, grid_length);
  return layout;
}

}  // namespace sc
