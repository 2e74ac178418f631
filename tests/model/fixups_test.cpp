#include <gtest/gtest.h>

#include "driver/errore.h"
#include "model/binary_files.h"
#include "model/memorizza_percorso.h"
#include "support/temp_dir.h"

namespace sc {
namespace {

// Scenario "1" on route "Ab": og code 2496, st code 33703.
// Names are assigned as strings: GCC 12 warns falsely on a short literal here.
CompilerState loaded_state() {
  CompilerState state;
  state.cells.resize(10);
  state.cellUpper = 9;
  state.stations[kScenarioRecord].name = std::string("1");
  state.stations[kRouteRecord].name = std::string("Ab");
  return state;
}

// The message of the shown error that stops the fix-ups, or "" when none does.
std::string stop_message(CompilerState& state) {
  try {
    apply_fixups(state);
  } catch (const RunStopped& e) {
    EXPECT_TRUE(e.shown());
    return e.what();
  }
  return "";
}

TEST(Fixups, StoreTheMarksAndCheckCodes) {
  CompilerState state = loaded_state();
  EXPECT_EQ(stop_message(state), "");
  EXPECT_EQ(state.stations[kRouteRecord].wordA, 610);
  EXPECT_EQ(state.stations[kRouteRecord].timeOfDay, 33703);
  EXPECT_EQ(state.cells[1].valueA, 5121);
  EXPECT_EQ(state.cells[1].valueB, 2496);
}

TEST(Fixups, TakenSlotsStopTheRun) {
  struct Case {
    const char* name;
    int16_t routeWordA;
    int16_t cellValueA;
    int32_t routeTimeOfDay;
    int16_t cellValueB;
    const char* message;
  };
  const Case cases[] = {
      {"record 85 wordA", 1, 0, 0, 0, " Errore n. 1250"},
      {"cell 1 valueA", 0, -1, 0, 0, " Errore n. 1250"},
      {"record 85 timeOfDay", 0, 0, 7, 0, " Errore n. 1251"},
      {"cell 1 valueB", 0, 0, 0, 7, " Errore n. 1251"},
      {"both: 1250 first", 0, 30, 0, 7, " Errore n. 1250"},
  };
  for (const Case& k : cases) {
    CompilerState state = loaded_state();
    state.stations[kRouteRecord].wordA = k.routeWordA;
    state.cells[1].valueA = k.cellValueA;
    state.stations[kRouteRecord].timeOfDay = k.routeTimeOfDay;
    state.cells[1].valueB = k.cellValueB;
    EXPECT_EQ(stop_message(state), k.message) << k.name;
    // The check codes are never stored once the run stops.
    EXPECT_EQ(state.stations[kRouteRecord].timeOfDay, k.routeTimeOfDay) << k.name;
    EXPECT_EQ(state.cells[1].valueB, k.cellValueB) << k.name;
  }
}

TEST(Fixups, CheckCodeSlotsAreTestedAfterTheMarksAreStored) {
  CompilerState state = loaded_state();
  state.cells[1].valueB = 7;
  EXPECT_EQ(stop_message(state), " Errore n. 1251");
  EXPECT_EQ(state.stations[kRouteRecord].wordA, 610);
  EXPECT_EQ(state.cells[1].valueA, 5121);
}

TEST(Fixups, PlanFileOnlyWhenThePlanIsEnabled) {
  TempDir dir;
  BinaryPaths paths{dir.path() / "r_linea.dat", dir.path() / "r_1.sim", dir.path() / "r_1.dat"};
  CompilerState state = loaded_state();
  apply_fixups(state);

  write_binary_files(state, paths);
  EXPECT_EQ(dir.entries(), (std::vector<std::string>{"r_1.dat", "r_1.sim"}));
  EXPECT_EQ(dir.read("r_1.dat"), encode_cells(state.cells));
  EXPECT_EQ(dir.read("r_1.sim"), encode_stations(state.stations));

  dir.write("r_linea.dat", "older plan");
  write_binary_files(state, paths);
  EXPECT_EQ(dir.read("r_linea.dat"), "older plan");

  state.planEnabled = 1;
  state.plan.allocate(1);
  state.plan.set_int16(1, kAxisY, 1);
  write_binary_files(state, paths);
  EXPECT_EQ(dir.read("r_linea.dat"), encode_plan(state.plan));
  EXPECT_EQ(dir.entries(), (std::vector<std::string>{"r_1.dat", "r_1.sim", "r_linea.dat"}));
}

}  // namespace
}  // namespace sc
