// What a generated route holds, before it is written as source text: every
// object with its position in metres, all on the 50 m grid.
#ifndef SC_TESTS_SUPPORT_ROUTE_LAYOUT_H_
#define SC_TESTS_SUPPORT_ROUTE_LAYOUT_H_

#include <cstdint>
#include <string>
#include <vector>

namespace sc {

struct PlannedCurve {
  int32_t start;
  int32_t length;
  int32_t curve_class;  // 3 to 6
  char side;            // 'd' or 's'
};

struct PlannedGradient {
  int32_t start;
  int32_t permille;
};

struct PlannedMountain {
  int32_t start;
  int32_t end;
  int32_t type;  // 1, 2, 11 or 12
};

struct PlannedBoard {
  int32_t position;
  int32_t speed;  // the board shows speed, speed + 5, speed + 5
};

struct PlannedSignboard {
  int32_t position;
  std::string text;
};

struct PlannedSpeedLimit {
  int32_t position;
  int32_t speed;
};

// The stored values of one kind of station line, as the built-in stations use them.
struct StationKind {
  int32_t type;
  int32_t flag_a, word_a, word_b, word_c, word_d, word_e, byte_b;
  bool timed;
};

struct PlannedStation {
  int32_t position;
  int32_t length;
  const StationKind* kind;
  int32_t seconds;  // time of day; only for a timed kind
  std::string name;
};

struct PlannedSlowdown {
  int32_t start;
  int32_t speed;
  int32_t length;
  int32_t f_tt;
};

struct PlannedSignal {
  int32_t position;
  int32_t sx, s1, s2;
  int32_t tempo;
};

struct RouteLayout {
  int32_t length = 0;  // the route length as written
  std::vector<PlannedCurve> curves;
  std::vector<PlannedGradient> gradients;
  std::vector<PlannedMountain> mountains;
  std::vector<PlannedBoard> boards;
  std::vector<PlannedSignboard> signboards;
  std::vector<PlannedSpeedLimit> speed_limits;
  std::vector<PlannedStation> stations;
  std::vector<PlannedSlowdown> slowdowns;
  std::vector<PlannedSignal> signals;
};

// Most stations and signboards one route can carry together without the
// station table running full, and the split used between them.
inline constexpr int32_t kMaxStationsAndSignboards = 78;
inline constexpr int32_t kMaxGeneratedStations = 36;
inline constexpr int32_t kMaxGeneratedMountains = 80;

// Requires: 0 <= length_m <= 1,000,000. The same arguments give the same layout.
RouteLayout plan_route(int32_t length_m, uint32_t seed);

}  // namespace sc

#endif  // SC_TESTS_SUPPORT_ROUTE_LAYOUT_H_
