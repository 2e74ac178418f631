/*
 * Checks the two check codes computed from the scenario and route names in the station table,
 * name_byte_sum and weighted_name_byte_sum. Worked examples fix both values, and further cases
 * show that letter case, including accented Windows-1252 capitals, does not change them, that the
 * scenario name comes before the route name, and that characters after the 25th of the joined text
 * are ignored.
 */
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
  // apply_fixups stores these same codes for scenario 1 on route Ab.
  const CheckCase cases[] = {
      {"1", "Ab", 2496, 33703},
      {"1", "aB", 2496, 33703},  // case does not matter
      {"", "", 2583, 34355},
  };
  for (const CheckCase& c : cases) {
    CompilerState state;
    state.stations[kScenarioRecord].name = c.scenario;
    state.stations[kRouteRecord].name = c.route;
    EXPECT_EQ(name_byte_sum(state), c.og) << c.scenario << "/" << c.route;
    EXPECT_EQ(weighted_name_byte_sum(state), c.st) << c.scenario << "/" << c.route;
  }
}

TEST(CheckCodes, JoinOrderIsScenarioThenRouteAndOnly25CharactersCount) {
  CompilerState a;
  a.stations[kScenarioRecord].name = "ab";
  a.stations[kRouteRecord].name = "cd";
  CompilerState b;
  b.stations[kScenarioRecord].name = "cd";
  b.stations[kRouteRecord].name = "ab";
  // Swapping the names changes the weighted sum, so its result depends on where each byte falls in
  // the joined text.
  EXPECT_NE(weighted_name_byte_sum(a), weighted_name_byte_sum(b));

  CompilerState longer;
  longer.stations[kScenarioRecord].name = "40517";
  longer.stations[kRouteRecord].name = "BRENTAVO RUDUZO - SELMO";
  CompilerState tail_changed = longer;
  tail_changed.stations[kRouteRecord].name = "BRENTAVO RUDUZO - SELMOXYZ";
  // The joined text is already 28 characters long, so the added XYZ lies beyond the 25 characters
  // that count.
  EXPECT_EQ(name_byte_sum(longer), name_byte_sum(tail_changed));
  EXPECT_EQ(weighted_name_byte_sum(longer), weighted_name_byte_sum(tail_changed));
}

TEST(CheckCodes, AccentedCapitalsFoldInWindows1252) {
  CompilerState upper;
  upper.stations[kRouteRecord].name = "\xC8\x8A";  // È Š
  CompilerState lower;
  lower.stations[kRouteRecord].name = "\xE8\x9A";  // è š
  EXPECT_EQ(weighted_name_byte_sum(upper), weighted_name_byte_sum(lower));
}

}  // namespace
}  // namespace sc
