// Valid source files for a route of any length the format allows, with the
// built-in route's density of curves, gradients, boards, signals and
// slowdowns, and as many stations, signboards and mountains as the fixed
// tables take, spread along the route. Used to measure the compile at scale.
#ifndef SC_TESTS_SUPPORT_ROUTE_GENERATOR_H_
#define SC_TESTS_SUPPORT_ROUTE_GENERATOR_H_

#include <cstdint>
#include <string>

#include "support/route_layout.h"

namespace sc {

// The two source texts: lines ended by CR LF, plain ASCII.
struct GeneratedRoute {
  std::string line;
  std::string train;
};

// Requires: 0 <= length_m <= 1,000,000. The same arguments give the same bytes.
GeneratedRoute generate_route(int32_t length_m, uint32_t seed);

// The texts of a layout planned by plan_route.
GeneratedRoute render_route(const RouteLayout& layout);

}  // namespace sc

#endif  // SC_TESTS_SUPPORT_ROUTE_GENERATOR_H_
