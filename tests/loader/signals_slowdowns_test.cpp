#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "loader/signals.h"
#include "loader/slowdowns.h"
#include "support/load_fixture.h"
#include "support/load_views.h"

namespace sc {
namespace {

constexpr int32_t kNoPlan = 0;
constexpr int32_t kRoute = 100000;
// cellUpper 140: the last point object accepted lies at 6900 m.
constexpr int32_t kShortRoute = 0;

// Every train file starts with an adhesion point, so cell 0 shows whether
// the end processing ran.
LoadResult load_train(const std::vector<std::string>& records, int32_t length = kRoute,
                      const std::vector<std::string>& line_records = {}) {
  return load_train_after_adhesion(records, length, line_records);
}

// The end processing runs after end of file and after error 15, never after
// an error that leaves the loader.
void expect_end_processing_as_errors_say(const LoadResult& r) {
  bool ran = r.errors.empty() || r.errors.back().code == 15;
  EXPECT_EQ(r.state.cells[0].adhesion_code, ran ? 100 : 0);
  EXPECT_FALSE(r.train_left);
}

Object obj(int cell, int kind, int a, int b = 0, int c = 0) {
  return {cell, kind, a, b, c, 0, 0, 0};
}
Object approach(int cell, int code) { return {cell, 0, 0, 0, 0, 0, 0, code}; }

CompilerState empty_cells() {
  CompilerState s;
  s.cell_upper = 140;
  s.cells.assign(141, TrackCell{});
  return s;
}

// sx 1, s1 3, s2 4 and nothing else.
SignalCell plain_signal() {
  SignalCell g;
  g.sx = 1;
  g.s1 = 3;
  g.s2 = 4;
  return g;
}

TEST(Signals, WorkedExamples) {
  LoadResult r = load_train({"segnale,    4500,   1, 3, 4,  0, 0,    0,  0,0,0, 115",
                             "segnale,    5700,   2, 2, 3,  0, 0,    0,  0,0,0, 115"});
  EXPECT_TRUE(r.errors.empty());
  const std::vector<Object> expected = {
      approach(83, 34),
      approach(85, 33),
      approach(87, 32),
      approach(89, 31),
      {91, 1, 30, 40, 0, 3, 0, 0},
      approach(107, 64),
      approach(109, 63),
      approach(111, 62),
      approach(113, 61),
      {115, 1, 20, 30, 0, 6, 115, 0},
  };
  EXPECT_EQ(objects(r.state.cells), expected);
}

TEST(Signals, TempoIsRaisedTo101AndKeptOnlyForSx2) {
  struct Case {
    int32_t sx, tempo, signal_time;
  };
  const Case cases[] = {
      {2, 1, 101},  {2, 100, 101}, {2, 0, 0},   {2, 101, 101},
      {2, 300, 44}, {2, -5, 251},  {1, 115, 0}, {1, 50, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "sx " << c.sx << " tempo " << c.tempo);
    CompilerState s = empty_cells();
    SignalCell g = plain_signal();
    g.sx = c.sx;
    g.tempo = c.tempo;
    write_signal(s, 91, g);
    EXPECT_EQ(s.cells[91].signal_time, c.signal_time);
  }
}

TEST(Signals, PackedValuesKeepTheirLowBits) {
  CompilerState s = empty_cells();
  SignalCell g{9, 3277, -3277, 0, 6553, 1, 0, -9, 5, 0};
  write_signal(s, 91, g);
  const std::vector<Object> expected = {
      approach(83, 28),
      approach(85, 27),
      approach(87, 26),
      approach(89, 25),
      {91, 1, -32766, 32757, 5, 22, 0, 0},
  };
  EXPECT_EQ(objects(s.cells), expected);
}

TEST(Signals, SignalOnATakenCellLeavesTheLoaderAtItsLine) {
  LoadResult r = load_train({"segnale, 4500, 1, 3, 4, 0, 0, 0, 0, 0, 0, 115", "sabbia, 9"}, kRoute,
                            {"cartello indicatore, 4500, X"});
  EXPECT_EQ(error_list(r.errors), (std::vector<Error>{{16, 4500}}));
  EXPECT_EQ(r.errors.back().file, "train.txt");
  EXPECT_EQ(r.errors.back().line, 3);
  EXPECT_EQ(r.state.cells[91].kind, kSignboard);
  EXPECT_EQ(r.state.stations[kScenarioRecord].word_a, 0);
  expect_end_processing_as_errors_say(r);
}

TEST(Signals, TwoSignals100mApartAreBothPlaced) {
  LoadResult r = load_train({"segnale, 4500, 1, 3, 4, 0, 0, 0, 0, 0, 0, 0",
                             "segnale, 4600, 2, 2, 3, 0, 0, 0, 0, 0, 0, 0"});
  EXPECT_TRUE(r.errors.empty());
  const std::vector<Object> expected = {
      approach(83, 34),
      approach(85, 64),
      approach(87, 63),
      approach(89, 62),
      {91, 1, 30, 40, 0, 3, 0, 61},
      {93, 1, 20, 30, 0, 6, 0, 0},
  };
  EXPECT_EQ(objects(r.state.cells), expected);
}

struct PlacementCase {
  std::vector<std::string> lines;
  std::vector<Object> expected;
  std::vector<Error> errors;
};

void run_cases(const std::vector<PlacementCase>& cases, int32_t length) {
  for (const PlacementCase& c : cases) {
    SCOPED_TRACE(c.lines.back());
    LoadResult r = load_train(c.lines, length);
    EXPECT_EQ(objects(r.state.cells), c.expected);
    EXPECT_EQ(error_list(r.errors), c.errors);
    EXPECT_EQ(r.run.error_position, c.errors.empty() ? 0 : c.errors.back().second.value_or(0));
    expect_end_processing_as_errors_say(r);
  }
}

TEST(Signals, PositionsOutsideTheArrayAreRefusedWith15) {
  auto at = [](int position) {
    return "segnale, " + std::to_string(position) + ", 1, 3, 4, 0, 0, 0, 0, 0, 0, 0";
  };
  const Object signal = {0, 1, 30, 40, 0, 3, 0, 0};
  auto signal_in = [&signal](int cell) {
    Object o = signal;
    std::get<0>(o) = cell;
    return o;
  };
  run_cases(
      {
          {{at(6900)},
           {approach(131, 34), approach(133, 33), approach(135, 32), approach(137, 31),
            signal_in(139)},
           {}},
          {{at(6901)}, {}, {{15, 6901}}},
          // Approach codes that would fall before cell 0 are dropped.
          {{at(100)}, {approach(1, 31), signal_in(3)}, {}},
          {{at(50)}, {approach(0, 31), signal_in(2)}, {}},
          {{at(0)}, {signal_in(1)}, {}},
          {{at(-75)}, {signal_in(0)}, {}},
          {{at(-76)}, {}, {{15, -76}}},
          {{at(INT32_MIN)}, {}, {{15, INT32_MIN}}},
      },
      kShortRoute);
}

TEST(Slowdowns, PlacementAndErrors) {
  const std::string worked = "rallentamento,   10650,    30,  300, 1,  0,  0";
  const std::string announced = "rallentamento,   10650,    30,  300, 1,  1,  0";
  run_cases(
      {
          {{worked}, {obj(190, 4, 30), obj(214, 3, 30, 0, 1), obj(220, 2, 30, 0, 1)}, {}},
          // Up to 1500 m there is no warning, whatever f_ta says.
          {{"rallentamento, 1500, 40, 100, 2, 1, 0"},
           {obj(31, 3, 40, 0, 2), obj(33, 2, 40, 0, 2)},
           {}},
          {{"rallentamento, 1550, 40, 100, 2, 1, 0"},
           {obj(4, 5, 4), obj(5, 5, 3), obj(6, 5, 2), obj(7, 5, 1), obj(8, 4, 40),
            obj(32, 3, 40, 0, 2), obj(34, 2, 40, 0, 2)},
           {}},
          {{"rallentamento, 1550, 40, 100, 2, 1, 9"},
           {obj(4, 5, 4, 4), obj(5, 5, 3, 3), obj(6, 5, 2, 2), obj(7, 5, 1, 1), obj(8, 4, 40, 9),
            obj(32, 3, 40, 9, 2), obj(34, 2, 40, 9, 2)},
           {}},
          // Start and end in one cell: it ends as the start.
          {{"rallentamento, 10650, 30, 0, 1, 0, 0"}, {obj(190, 4, 30), obj(214, 3, 30, 0, 1)}, {}},
          {{"rallentamento, 10650, 70000, 300, -1, 0, 65537"},
           {obj(190, 4, 4464, 1), obj(214, 3, 4464, 1, -1), obj(220, 2, 4464, 1, -1)},
           {}},
          {{"abbattimento, 9500, 60", worked}, {obj(190, 12, 60)}, {{17, 10650}}},
          {{"abbattimento, 10700, 60", worked}, {obj(214, 12, 60)}, {{18, 10650}}},
          {{"abbattimento, 11000, 60", worked}, {obj(220, 12, 60)}, {{19, 10650}}},
          // Warning before start before end.
          {{"abbattimento, 9500, 60", "abbattimento, 11000, 60", worked},
           {obj(190, 12, 60), obj(220, 12, 60)},
           {{17, 10650}}},
          {{"abbattimento, 10700, 60", "abbattimento, 11000, 60", worked},
           {obj(214, 12, 60), obj(220, 12, 60)},
           {{18, 10650}}},
          // The cells already written stay.
          {{"abbattimento, 9400, 60", announced},
           {obj(188, 12, 60), obj(190, 4, 30), obj(214, 3, 30, 0, 1), obj(220, 2, 30, 0, 1)},
           {{20, 10650}}},
          // Off the grid the first of the four cells is the warning itself.
          {{"rallentamento, 1575, 40, 100, 2, 1, 0"},
           {obj(8, 4, 40), obj(32, 3, 40, 0, 2), obj(34, 2, 40, 0, 2)},
           {{20, 1575}}},
          {{"rallentamento, 100000, 30, 6950, 1, 0, 0"},
           {obj(1977, 4, 30), obj(2001, 3, 30, 0, 1), obj(2140, 2, 30, 0, 1)},
           {}},
          {{"rallentamento, 100000, 30, 7000, 1, 0, 0"}, {}, {{15, 100000}}},
          {{"rallentamento, 106901, 30, 0, 1, 0, 0"}, {}, {{15, 106901}}},
          {{"rallentamento, -75, 30, 100, 1, 0, 0"},
           {obj(0, 3, 30, 0, 1), obj(2, 2, 30, 0, 1)},
           {}},
          {{"rallentamento, -100, 30, 100, 1, 0, 0"}, {}, {{15, -100}}},
          {{"rallentamento, 1000, 30, -1200, 1, 0, 0"}, {}, {{15, 1000}}},
      },
      kRoute);
}

TEST(Reductions, PlacementAndErrors) {
  run_cases(
      {
          {{"abbattimento, 5000, 60"}, {obj(100, 12, 60)}, {}},
          {{"abbattimento, 5000, 0"}, {obj(100, 13, 0)}, {}},
          {{"abbattimento, 5000, -5"}, {obj(100, 13, 0)}, {}},
          {{"abbattimento, 5025, 60"}, {obj(100, 12, 60)}, {}},
          {{"abbattimento, 5050, 60"}, {obj(101, 12, 60)}, {}},
          {{"abbattimento, 5075, 60"}, {obj(102, 12, 60)}, {}},
          {{"abbattimento, 5000, 70000"}, {obj(100, 12, 4464)}, {}},
          {{"segnale, 4950, 1, 3, 4, 0, 0, 0, 0, 0, 0, 0", "abbattimento, 5000, 60"},
           {approach(92, 34),
            approach(94, 33),
            approach(96, 32),
            approach(98, 31),
            {100, 1, 30, 40, 0, 3, 0, 0}},
           {{7, 5000}}},
          {{"abbattimento, -25, 60"}, {obj(0, 12, 60)}, {}},
          {{"abbattimento, -26, 60"}, {}, {{15, -26}}},
          {{"abbattimento, 106900, 60"}, {obj(2138, 12, 60)}, {}},
          {{"abbattimento, 106901, 60"}, {}, {{15, 106901}}},
      },
      kRoute);
}

// An error 15 left by the line file ends the train file at its first signal
// or slowdown line, once that line's object is placed; reductions and
// stations do not look at it.
TEST(Signals, LineFileError15EndsTheTrainFileAtTheFirstSignalOrSlowdown) {
  const std::string station = "stazione, 1000, 28, 200, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, A";
  struct Case {
    std::vector<std::string> lines;
    int position;
    std::vector<int> placed;
  };
  const Case cases[] = {
      {{"abbattimento, 5000, 60", station, "segnale, 4500, 1, 3, 4, 0, 0, 0, 0, 0, 0, 115",
        "sabbia, 9"},
       4500,
       {100, 91}},
      {{"abbattimento, 5000, 60", station, "rallentamento, 10650, 30, 300, 1, 0, 0", "sabbia, 9"},
       10650,
       {100, 190, 214, 220}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines[2]);
    LoadResult r = load_train(c.lines, kRoute, {"cartello indicatore, 999999, X"});
    EXPECT_EQ(error_list(r.errors), (std::vector<Error>{{15, 999999}, {15, c.position}}));
    EXPECT_EQ(r.errors.back().file, "train.txt");
    EXPECT_EQ(r.errors.back().line, 5);
    for (int cell : c.placed) EXPECT_NE(r.state.cells[static_cast<size_t>(cell)].kind, kFree);
    EXPECT_EQ(r.state.stations[1].position, 1000);
    EXPECT_EQ(r.state.stations[kScenarioRecord].word_a, 0);
    EXPECT_EQ(r.state.cells[0].adhesion_code, 0);
    EXPECT_FALSE(r.train_left);
  }
}

}  // namespace
}  // namespace sc
