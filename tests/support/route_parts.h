// Pieces of the route planner, shared by its files.
#ifndef SC_TESTS_SUPPORT_ROUTE_PARTS_H_
#define SC_TESTS_SUPPORT_ROUTE_PARTS_H_

#include <cstdint>

#include "support/route_layout.h"
#include "support/seeded_random.h"

namespace sc {

inline constexpr int32_t kGrid = 50;  // every position is a multiple of this

// How many objects of a kind a route of this length carries at the built-in
// route's density (`per_100_km` on 100 km), rounded to the nearest.
int32_t at_density(int32_t grid_length, int32_t per_100_km);

// Start of slot i of n equal slots over 0..grid_length, on the grid.
int32_t slot_start(int32_t i, int32_t n, int32_t grid_length);

// Curves, gradients, mountains and speed limits: lines that occupy no cell.
void plan_track(RouteLayout& layout, SeededRandom& rnd, int32_t grid_length);

// Stations, slowdowns, signals, boards and signboards, each on a cell of its
// own, leaving free the cells where the walk puts its speed points.
void place_objects(RouteLayout& layout, SeededRandom& rnd, int32_t grid_length);

}  // namespace sc

#endif  // SC_TESTS_SUPPORT_ROUTE_PARTS_H_
