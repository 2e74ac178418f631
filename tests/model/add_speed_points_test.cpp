#include "model/add_speed_points.h"

#include <gtest/gtest.h>

#include <vector>

namespace sc {
namespace {

// Cells 200 to 209 exist in memory but lie beyond cellUpper: the walk must
// treat them as absent, whatever they hold.
constexpr int32_t kCellCount = 210;
constexpr int32_t kUpper = 199;

CompilerState make_track() {
  CompilerState state;
  state.cells.resize(kCellCount);
  state.cell_upper = kUpper;
  return state;
}

void put(CompilerState& state, int32_t cell, CellKind kind, int16_t value_a = 0) {
  state.cells[static_cast<size_t>(cell)].kind = kind;
  state.cells[static_cast<size_t>(cell)].value_a = value_a;
}

void put_all(CompilerState& state, const std::vector<int32_t>& cells, CellKind kind) {
  for (int32_t c : cells) put(state, c, kind);
}

// Every speed point in memory, beyond cellUpper too.
std::vector<int32_t> speed_points(const CompilerState& state) {
  std::vector<int32_t> out;
  for (size_t i = 0; i < state.cells.size(); ++i) {
    const TrackCell& cell = state.cells[i];
    if (cell.kind == kSpeedPoint) {
      EXPECT_EQ(cell.value_a, kAutomaticSpeed) << "cell " << i;
      out.push_back(static_cast<int32_t>(i));
    }
  }
  return out;
}

struct SlowdownCase {
  const char* name;
  int32_t start;
  int16_t speed;
  std::vector<int32_t> ends;
  std::vector<int32_t> signals;
  std::vector<int32_t> occupied;
  std::vector<int32_t> points;
  int32_t error = 0;
  int32_t errorPosition = 0;
};

TEST(AddSpeedPoints, SlowdownPoints) {
  // A start at 50 gets its look-back points at 45, 39 and 32.
  const SlowdownCase cases[] = {
      {"start 7: no band", 7, 150, {}, {}, {}, {}},
      {"start 8: band 1", 8, 150, {}, {}, {}, {3}},
      {"start 13: band 1", 13, 150, {}, {}, {}, {8}},
      {"start 14: bands 1, 2", 14, 150, {}, {}, {}, {3, 9}},
      {"start 20: bands 1, 2", 20, 150, {}, {}, {}, {9, 15}},
      {"start 21: all bands", 21, 150, {}, {}, {}, {3, 10, 16}},
      {"band tries c-6", 50, 150, {}, {}, {45}, {32, 39, 44}},
      {"band tries c-7", 50, 150, {}, {}, {45, 44}, {32, 39, 43}},
      {"full band", 50, 150, {}, {}, {45, 44, 43}, {32, 39}, 12, 2500},
      {"last walked cell", 197, 150, {}, {}, {}, {179, 186, 192}},
      {"cellUpper - 1 not walked", 198, 150, {}, {}, {}, {}},

      {"every 8 cells, end at 90", 50, 109, {90}, {}, {}, {32, 39, 45, 58, 66, 74, 82, 89}},
      {"110 km/h: none inside", 50, 110, {90}, {}, {}, {32, 39, 45}},
      {"due on end: e-1", 50, 60, {58}, {}, {}, {32, 39, 45, 57}},
      {"due on end: e+1", 50, 60, {58}, {}, {57}, {32, 39, 45, 59}},
      {"due on end: none", 50, 60, {58}, {}, {57, 59}, {32, 39, 45}, 13, 2900},
      {"count from p-1", 50, 60, {80}, {}, {58}, {32, 39, 45, 57, 65, 73}},
      {"count from p+1", 50, 60, {80}, {}, {57, 58}, {32, 39, 45, 59, 67, 75}},
      {"nothing after a failure", 50, 60, {90}, {}, {57, 58, 59}, {32, 39, 45}, 13, 2900},
      {"first end only", 50, 60, {58, 62}, {67}, {}, {32, 39, 45, 57, 66}},

      {"signal after end", 50, 150, {60}, {66}, {}, {32, 39, 45, 65}},
      {"signal at e+12", 50, 150, {60}, {72}, {}, {32, 39, 45, 71}},
      {"signal at e+13", 50, 150, {60}, {73}, {}, {32, 39, 45}},
      {"first signal only", 50, 150, {60}, {66, 70}, {}, {32, 39, 45, 65}},
      {"signal g-2", 50, 150, {60}, {66}, {65}, {32, 39, 45, 64}},
      {"signal next to end", 50, 150, {60}, {61}, {}, {32, 39, 45, 59}},
      {"signal blocked", 50, 150, {60}, {66}, {65, 64}, {32, 39, 45}, 13, 3000},
      {"no end: no signal point", 50, 150, {}, {66}, {}, {32, 39, 45}},
      {"slow, then signal", 50, 60, {60}, {66}, {}, {32, 39, 45, 58, 65}},

      // Near the end of the line, with cells 200 to 209 present in memory.
      {"end beyond cellUpper", 180, 150, {200}, {203}, {}, {162, 169, 175}},
      {"no end: walk to cellUpper", 183, 60, {205}, {}, {}, {165, 172, 178, 191, 199}},
      {"due on cellUpper", 191, 60, {}, {}, {198, 199}, {173, 180, 186}, 13, 9950},
      {"end near cellUpper", 180, 150, {195}, {199}, {}, {162, 169, 175, 198}},
      {"signal beyond cellUpper", 180, 150, {195}, {201}, {}, {162, 169, 175}},
  };
  for (const SlowdownCase& k : cases) {
    CompilerState state = make_track();
    CompileRun run;
    put(state, k.start, kSlowdownStart, k.speed);
    for (int32_t e : k.ends) put(state, e, kSlowdownEnd, k.speed);
    put_all(state, k.signals, kSignal);
    put_all(state, k.occupied, kSpeedBoard);
    add_speed_points(state, run);
    EXPECT_EQ(speed_points(state), k.points) << k.name;
    EXPECT_EQ(run.error_code, k.error) << k.name;
    EXPECT_EQ(run.error_position, k.errorPosition) << k.name;
  }
}

struct WarningCase {
  const char* name;
  int32_t warning;
  std::vector<int32_t> signals;
  std::vector<int32_t> occupied;
  std::vector<int32_t> points;
  int32_t error = 0;
  int32_t errorPosition = 0;
};

TEST(AddSpeedPoints, PointsBeforeSignalsAheadOfAWarning) {
  const WarningCase cases[] = {
      {"one signal", 100, {95}, {}, {94}},
      {"two signals", 100, {90, 95}, {}, {89, 94}},
      {"nearer point seen", 100, {97, 98}, {}, {95, 96}},
      {"20 cells back", 100, {80}, {}, {79}},
      {"21 cells back", 100, {79}, {}, {}},
      {"signal in cell 3", 10, {3}, {}, {2}},
      {"signal in cell 2", 10, {2}, {}, {}},
      {"s-2 when s-1 taken", 100, {95}, {94}, {93}},
      {"both taken", 100, {95}, {94, 93}, {}, 11, 4750},
      {"warning at cellUpper - 1", 198, {195}, {}, {}},
  };
  for (const WarningCase& k : cases) {
    CompilerState state = make_track();
    CompileRun run;
    put(state, k.warning, kSlowdownWarning, 60);
    put_all(state, k.signals, kSignal);
    put_all(state, k.occupied, kSpeedBoard);
    add_speed_points(state, run);
    EXPECT_EQ(speed_points(state), k.points) << k.name;
    EXPECT_EQ(run.error_code, k.error) << k.name;
    EXPECT_EQ(run.error_position, k.errorPosition) << k.name;
  }
}

struct Slot {
  CellKind kind;
  int16_t value_a;
};

struct CapCase {
  const char* name;
  Slot nearer;  // the cell just before the signal
  Slot farther;
  Slot nearerAfter;
  Slot fartherAfter;
  int32_t error;
};

TEST(AddSpeedPoints, ExistingSpeedPointsBeforeAWarnedSignal) {
  const CapCase cases[] = {
      {"200 lowered",
       {kSpeedPoint, 200},
       {kSpeedBoard, 0},
       {kSpeedPoint, 180},
       {kSpeedBoard, 0},
       0},
      {"100 kept", {kSpeedPoint, 100}, {kSpeedBoard, 0}, {kSpeedPoint, 100}, {kSpeedBoard, 0}, 0},
      {"farther lowered",
       {kSpeedBoard, 0},
       {kSpeedPoint, 200},
       {kSpeedBoard, 0},
       {kSpeedPoint, 180},
       0},
      {"nearer first",
       {kSpeedPoint, 200},
       {kSpeedPoint, 190},
       {kSpeedPoint, 180},
       {kSpeedPoint, 190},
       0},
      {"free farther marked",
       {kSpeedPoint, 100},
       {kFree, 0},
       {kSpeedPoint, 100},
       {kSpeedPoint, 180},
       0},
      {"empty point is no speed point",
       {kSpeedPointEmpty, 0},
       {kSpeedBoard, 0},
       {kSpeedPointEmpty, 0},
       {kSpeedBoard, 0},
       11},
  };
  for (const CapCase& k : cases) {
    CompilerState state = make_track();
    CompileRun run;
    put(state, 100, kSlowdownWarning, 60);
    put(state, 95, kSignal);
    put(state, 94, k.nearer.kind, k.nearer.value_a);
    put(state, 93, k.farther.kind, k.farther.value_a);
    add_speed_points(state, run);
    EXPECT_EQ(state.cells[94].kind, k.nearerAfter.kind) << k.name;
    EXPECT_EQ(state.cells[94].value_a, k.nearerAfter.value_a) << k.name;
    EXPECT_EQ(state.cells[93].kind, k.fartherAfter.kind) << k.name;
    EXPECT_EQ(state.cells[93].value_a, k.fartherAfter.value_a) << k.name;
    EXPECT_EQ(run.error_code, k.error) << k.name;
  }
}

TEST(AddSpeedPoints, MarkingKeepsTheStretchAttributes) {
  CompilerState state = make_track();
  CompileRun run;
  put(state, 50, kSlowdownStart, 150);
  TrackCell& post = state.cells[45];
  post = TrackCell{kMountainPost, 0, 7, 8, 9, 1, 2, 3, 4, 5, 6};
  add_speed_points(state, run);
  const TrackCell& after = state.cells[45];
  EXPECT_EQ(after.kind, kSpeedPoint);
  EXPECT_EQ(after.value_a, 180);
  EXPECT_EQ(after.value_b, 7);
  EXPECT_EQ(after.value_c, 8);
  EXPECT_EQ(after.value_d, 9);
  EXPECT_EQ(after.signal_time, 1);
  EXPECT_EQ(after.approach_code, 2);
  EXPECT_EQ(after.scenery_code, 3);
  EXPECT_EQ(after.line_speed, 4);
  EXPECT_EQ(after.gradient_code, 5);
  EXPECT_EQ(after.adhesion_code, 6);
}

TEST(AddSpeedPoints, EveryErrorIsRecordedWithItsPositionAndTheLastWins) {
  CompilerState state = make_track();
  CompileRun run;
  std::vector<RecordedError> seen;
  run.on_error = [&seen](const RecordedError& e) { seen.push_back(e); };
  put(state, 30, kSlowdownWarning, 60);
  put(state, 25, kSignal);
  put_all(state, {24, 23}, kSpeedBoard);  // error 11 at the signal
  put(state, 60, kSlowdownStart, 150);
  put_all(state, {55, 54, 53}, kSpeedBoard);  // error 12 at the start
  put(state, 70, kSlowdownEnd, 150);
  put(state, 75, kSignal);
  put_all(state, {74, 73}, kSpeedBoard);  // error 13 at the end

  add_speed_points(state, run);

  ASSERT_EQ(seen.size(), 3u);
  const int32_t codes[] = {11, 12, 13};
  const int32_t positions[] = {1250, 3000, 3500};
  for (size_t i = 0; i < seen.size(); ++i) {
    EXPECT_EQ(seen[i].code, codes[i]);
    EXPECT_EQ(seen[i].position, positions[i]);
    EXPECT_TRUE(seen[i].file.empty());
    EXPECT_EQ(seen[i].line, 0);
  }
  EXPECT_EQ(run.error_code, 13);
  EXPECT_EQ(run.error_position, 3500);
  // The failed band does not stop the later bands.
  EXPECT_EQ(speed_points(state), (std::vector<int32_t>{42, 49}));
}

}  // namespace
}  // namespace sc
