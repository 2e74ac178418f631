#include "model/check_codes.h"

#include <gtest/gtest.h>

namespace sc {
namespace {

struct CheckCase {
  const char* scenario;
  const char* route;
  int32_t og;
  int32_t st;
};

TEST(CheckCodes, WorkedExamples) {
  const CheckCase cases[] = {
      {"1", "Ab", 2496, 33703},
      {"1", "aB", 2496, 33703},  // case does not matter
      {"", "", 2583, 34355},
  };
  for (const CheckCase& c : cases) {
    CompilerState state;
    state.stations[kScenarioRecord].name = c.scenario;
    state.stations[kRouteRecord].name = c.route;
    EXPECT_EQ(codice_gara_og(state), c.og) << c.scenario << "/" << c.route;
    EXPECT_EQ(codice_gara_st(state), c.st) << c.scenario << "/" << c.route;
  }
}

TEST(CheckCodes, JoinOrderIsScenarioThenRouteAndOnly25CharactersCount) {
  CompilerState a;
  a.stations[kScenarioRecord].name = "ab";
  a.stations[kRouteRecord].name = "cd";
  CompilerState b;
  b.stations[kScenarioRecord].name = "cd";
  b.stations[kRouteRecord].name = "ab";
  EXPECT_NE(codice_gara_st(a), codice_gara_st(b));

  CompilerState longer;
  longer.stations[kScenarioRecord].name = "40517";
  longer.stations[kRouteRecord].name = "BRENTAVO RUDUZO - SELMO";
  CompilerState tail_changed = longer;
  tail_changed.stations[kRouteRecord].name = "BRENTAVO RUDUZO - SELMOXYZ";
  EXPECT_EQ(codice_gara_og(longer), codice_gara_og(tail_changed));
  EXPECT_EQ(codice_gara_st(longer), codice_gara_st(tail_changed));
}

TEST(CheckCodes, AccentedCapitalsFoldInWindows1252) {
  CompilerState upper;
  upper.stations[kRouteRecord].name = "\xC8\x8A";  // È Š
  CompilerState lower;
  lower.stations[kRouteRecord].name = "\xE8\x9A";  // è š
  EXPECT_EQ(codice_gara_st(upper), codice_gara_st(lower));
}

}  // namespace
}  // namespace sc
