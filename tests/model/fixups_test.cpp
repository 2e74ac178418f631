/*
 * Checks apply_fixups, which writes fixed values and the two check codes into set slots of the
 * route record and of cell 1. When those slots are zero, it succeeds and writes 610 and 33703 into
 * the route record and 5121 and 2496 into cell 1. A slot that already holds a value stops the run
 * with an error, and the mark slots are written and tested before the check-code slots.
 */
#include "model/fixups.h"

#include <gtest/gtest.h>

namespace sc {
namespace {

// Scenario "1" on route "Ab": og code 2496, st code 33703.
// Names are assigned as strings: GCC 12 warns falsely on a short literal here.
CompilerState loaded_state() {
  CompilerState state;
  // Cells 0 to 9 exist, so cell 1 is there to receive the header values.
  state.cells.resize(10);
  state.cell_upper = 9;
  state.stations[kScenarioRecord].name = std::string("1");
  state.stations[kRouteRecord].name = std::string("Ab");
  return state;
}

TEST(Fixups, StoreTheMarksAndCheckCodes) {
  CompilerState state = loaded_state();
  EXPECT_EQ(apply_fixups(state), std::nullopt);
  EXPECT_EQ(state.stations[kRouteRecord].word_a, 610);
  EXPECT_EQ(state.stations[kRouteRecord].time_of_day, 33703);
  EXPECT_EQ(state.cells[1].value_a, 5121);
  EXPECT_EQ(state.cells[1].value_b, 2496);
}

TEST(Fixups, TakenSlotsStopTheRun) {
  struct Case {
    const char* name;
    int16_t routeWordA;
    int16_t cellValueA;
    int32_t routeTimeOfDay;
    int16_t cellValueB;
    ErrorCode shown;
  };
  // Any nonzero value makes a slot taken, including a negative one; when both kinds of slot are
  // taken, the header-slot error comes first.
  const Case cases[] = {
      {"record 85 wordA", 1, 0, 0, 0, ErrorCode::kHeaderSlotTaken},
      {"cell 1 valueA", 0, -1, 0, 0, ErrorCode::kHeaderSlotTaken},
      {"record 85 timeOfDay", 0, 0, 7, 0, ErrorCode::kCheckSlotTaken},
      {"cell 1 valueB", 0, 0, 0, 7, ErrorCode::kCheckSlotTaken},
      {"both: 1250 first", 0, 30, 0, 7, ErrorCode::kHeaderSlotTaken},
  };
  for (const Case& k : cases) {
    CompilerState state = loaded_state();
    state.stations[kRouteRecord].word_a = k.routeWordA;
    state.cells[1].value_a = k.cellValueA;
    state.stations[kRouteRecord].time_of_day = k.routeTimeOfDay;
    state.cells[1].value_b = k.cellValueB;
    EXPECT_EQ(apply_fixups(state), k.shown) << k.name;
    // The check codes are never stored once the run stops.
    EXPECT_EQ(state.stations[kRouteRecord].time_of_day, k.routeTimeOfDay) << k.name;
    EXPECT_EQ(state.cells[1].value_b, k.cellValueB) << k.name;
  }
}

TEST(Fixups, CheckCodeSlotsAreTestedAfterTheMarksAreStored) {
  CompilerState state = loaded_state();
  // Only a check slot is taken, so the marks have already been written when the run stops.
  state.cells[1].value_b = 7;
  EXPECT_EQ(apply_fixups(state), ErrorCode::kCheckSlotTaken);
  EXPECT_EQ(state.stations[kRouteRecord].word_a, 610);
  EXPECT_EQ(state.cells[1].value_a, 5121);
}

}  // namespace
}  // namespace sc
