#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "model/record_layout.h"
#include "support/load_fixture.h"
#include "support/load_views.h"

namespace sc {
namespace {

constexpr int32_t kNoPlan = 0;
// A route length of 0 m gives cellUpper 140: the last point accepted lies at 6900 m.
constexpr int32_t kShortRoute = 0;
constexpr int32_t kRoute = 100000;

LoadResult load_train(const std::vector<std::string>& records, int32_t length = kRoute) {
  return load_texts(line_source(length), train_source(records), kNoPlan);
}

// A line source with one more line in its general section.
std::string line_with(const std::string& general_line) {
  return "[generale]\r\nlunghezza percorso, 100000\r\n" + general_line +
         "\r\n[curve]\r\n[fine]\r\n";
}

// The kilometre progressive ends 120 m off the grid: the end processing of
// the train file always reports it, so error 2 shows that it ran.
const std::string kOffGridLine = line_with("progressiva chilometrica uno, 0, 100020, 1");

// Braked mass, coaches, sand, clock hours, minutes, seconds.
using Params = std::array<int, 6>;

Params params(const CompilerState& s) {
  TrainData train = unpack_train(s.stations[kTrainRecord]);
  ScenarioData scenario = unpack_scenario(s.stations[kScenarioRecord]);
  return {train.braked_mass,    train.coaches,          scenario.sand,
          scenario.clock_hours, scenario.clock_minutes, scenario.clock_seconds};
}

TEST(TrainLoader, MissingTrainFileGivesError25WithoutEndProcessing) {
  LoadResult r = load_texts(kOffGridLine, std::nullopt, kNoPlan);
  EXPECT_EQ(error_list(r.errors), (std::vector<Error>{{25, std::nullopt}}));
  EXPECT_EQ(r.run.error_code, 25);
  EXPECT_EQ(r.errors.back().file, "train.txt");
  EXPECT_FALSE(r.line_left);
  EXPECT_FALSE(r.train_left);
}

TEST(TrainLoader, ReadingStartsAfterTheGeneralItemAndAlwaysEnds) {
  struct Case {
    const char* train;
    Params expected;
  };
  const Case cases[] = {
      {"", {}},
      {"sabbia, 5\r\nvetture, 13\r\n", {}},
      {"sabbia, 5\r\n[GENERALE]\r\nvetture, 13\r\n", {0, 13, 0, 0, 0, 0}},
      {"intestazione [Generale] treno, vetture, 13", {0, 13, 0, 0, 0, 0}},
      {"sabbia, 5\r\n[generale]", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.train);
    LoadResult r = load_texts(kOffGridLine, std::string(c.train), kNoPlan);
    EXPECT_EQ(params(r.state), c.expected);
    EXPECT_EQ(error_list(r.errors), (std::vector<Error>{{2, std::nullopt}}));
    EXPECT_FALSE(r.train_left);
  }
}

TEST(TrainLoader, TrainParametersAreStoredAsReadAndOverwritten) {
  struct Case {
    std::vector<std::string> lines;
    Params expected;
  };
  const Case cases[] = {
      {{"percentuale massa frenata,    60"}, {60, 0, 0, 0, 0, 0}},
      {{"FRENATA MASSA, -2147483648"}, {INT32_MIN, 0, 0, 0, 0, 0}},
      {{"numero vetture,    13", "vetture, 2147483647"}, {0, INT32_MAX, 0, 0, 0, 0}},
      {{"sabbia,    150"}, {0, 0, 150, 0, 0, 0}},
      {{"Sabbia, -32768", "sabbia, 32767"}, {0, 0, 32767, 0, 0, 0}},
      {{"orologio,    14              53            30 "}, {0, 0, 0, 14, 53, 30}},
      {{"orologio, -32768, 32767, 0"}, {0, 0, 0, -32768, 32767, 0}},
      // One item passing two tests is handled by both, in table order.
      {{"sabbia e vetture, 13, 150"}, {0, 13, 150, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines[0]);
    LoadResult r = load_train(c.lines);
    EXPECT_EQ(r.run.error_code, 0);
    EXPECT_EQ(params(r.state), c.expected);
    EXPECT_EQ(r.state.stations[kTrainRecord].zone_end, kRoute);
  }
}

TEST(TrainLoader, KeywordItemsAreMatchedItemByItem) {
  struct Case {
    std::vector<std::string> lines;
    Params expected;
  };
  const Case cases[] = {
      // Not braked mass: its number is then a keyword item of its own.
      {{"massa, 60"}, {}},
      {{"tempo, 10, sabbia, 4"}, {0, 0, 4, 0, 0, 0}},
      // Section headers match nothing: "[segnali]" would read eleven numbers.
      {{"[segnali]", "[stazioni]", "[aderenze]", "[rallentamenti]", "[vel_limite]", "sabbia, 5"},
       {0, 0, 5, 0, 0, 0}},
      // Up to two dash items in a row are skipped, the third is tested.
      {{"-sabbia, 7"}, {}},
      {{"-", "-sabbia, 7"}, {}},
      {{"-", "-", "-sabbia, 7"}, {0, 0, 7, 0, 0, 0}},
      // Value items are never skipped.
      {{"vetture, -5"}, {0, -5, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines[0]);
    LoadResult r = load_train(c.lines);
    EXPECT_EQ(r.run.error_code, 0);
    EXPECT_EQ(params(r.state), c.expected);
  }
}

TEST(TrainLoader, ItemMatchingSeveralKindsIsHandledByEachInTableOrderUntilOneStops) {
  LoadResult both = load_train({"segnale e sabbia, 5, 4500, 1, 3, 4, 0, 0, 0, 0, 0, 0, 0"});
  EXPECT_TRUE(both.errors.empty());
  EXPECT_EQ(params(both.state)[2], 5);
  EXPECT_EQ(both.state.cells[91].kind, kSignal);
  // Error 15 of the speed point ends the loop: the reduction is not read.
  LoadResult stopped = load_train({"velocita e abbattimento, 999999, 50, 5000, 60", "sabbia, 3"});
  EXPECT_EQ(error_list(stopped.errors), (std::vector<Error>{{15, 999999}}));
  EXPECT_EQ(stopped.state.cells[100].kind, kFree);
  EXPECT_EQ(params(stopped.state)[2], 0);
}

TEST(TrainLoader, KeywordAloneAtTheEndOfTheFileIsNeverInterpreted) {
  LoadResult alone = load_texts(line_source(kRoute), "[generale]\r\nsabbia", kNoPlan);
  EXPECT_EQ(alone.run.error_code, 0);
  LoadResult last = load_texts(line_source(kRoute), "[generale]\r\nsabbia, 7", kNoPlan);
  EXPECT_EQ(last.run.error_code, 0);
  EXPECT_EQ(params(last.state)[2], 7);
}

TEST(TrainLoader, FailingItemGivesError25AndKeepsWhatWasReadBefore) {
  struct Case {
    std::string train;
    std::function<void(const CompilerState&)> check;
  };
  auto train = [](const std::vector<std::string>& lines) {
    std::vector<std::string> all = {"aderenza, 0, 100"};
    all.insert(all.end(), lines.begin(), lines.end());
    return train_source(all);
  };
  const Case cases[] = {
      {train({"sabbia, 7", "sabbia, 32768"}),
       [](const CompilerState& s) { EXPECT_EQ(params(s)[2], 7); }},
      {train({"sabbia, -32769"}), [](const CompilerState& s) { EXPECT_EQ(params(s)[2], 0); }},
      {train({"orologio, 1, 2, 3", "orologio, 14, 32768, 30"}),
       [](const CompilerState& s) {
         EXPECT_EQ(params(s), (Params{0, 0, 0, 14, 2, 3}));
       }},
      {train({"vetture, 5", "vetture, 2147483648"}),
       [](const CompilerState& s) { EXPECT_EQ(params(s)[1], 5); }},
      {train({"massa frenata, 6O"}), [](const CompilerState& s) { EXPECT_EQ(params(s)[0], 0); }},
      {train({"massa frenata, 1.5"}), [](const CompilerState& s) { EXPECT_EQ(params(s)[0], 0); }},
      {train({"massa frenata, \"60\""}),
       [](const CompilerState& s) { EXPECT_EQ(params(s)[0], 0); }},
      // A speed is range-checked when its code is written into a cell.
      {train({"velocita, 0, 1278", "velocita, 500, 70"}),
       [](const CompilerState& s) { EXPECT_EQ(s.cells[0].line_speed, 0); }},
      // Here only the end processing writes it: no progressive check after it.
      {train({"velocita, 0, 1278"}),
       [](const CompilerState& s) { EXPECT_EQ(s.cells[0].line_speed, 0); }},
      {train({"velocita, 0, -3", "velocita, 500, 70"}),
       [](const CompilerState& s) { EXPECT_EQ(s.cells[0].line_speed, 0); }},
      {train({"segnale, 4500, 1, 3, 4, 0, 0, 0, 0, 0, 0, 2147483648"}),
       [](const CompilerState& s) { EXPECT_EQ(s.cells[91].kind, kFree); }},
      {train({"stazione, 1000, 256, 500, 1, 0, 0, 4, 1, 0, 2, 1, 1, 1, 14, 55, 0, A"}),
       [](const CompilerState& s) {
         EXPECT_EQ(s.stations[1].position, 1000);
         EXPECT_EQ(s.stations[1].kind, 0);
       }},
      {train({"stazione, 1000, 12, 600, 1, 2, 3, 32768, 1, 0, 2, 1, 1, 1, 14, 55, 0, A"}),
       [](const CompilerState& s) {
         const StationData r = unpack_station(s.stations[1]);
         EXPECT_EQ(r.type, 12);
         EXPECT_EQ(r.value1, 1);
         EXPECT_EQ(r.value2, 2);
         EXPECT_EQ(r.value3, 3);
         EXPECT_EQ(r.value4, 0);
         EXPECT_EQ(r.zone_end, 0);
       }},
      {train({"stazione, 1000, 12, 600, 1, 2, 3, 4, 5, 6, 7, 8, 9, -1, 14, 55, 0, A"}),
       [](const CompilerState& s) {
         EXPECT_EQ(unpack_station(s.stations[1]).value9, 9);
         EXPECT_EQ(unpack_station(s.stations[1]).value10, 0);
       }},
      // A text longer than a stored name can hold.
      {train({"stazione, 1000, 28, 200, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 14, 55, 0, " +
              std::string(65536, 'A')}),
       [](const CompilerState& s) {
         EXPECT_EQ(s.stations[1].time_of_day, 53700);
         EXPECT_EQ(s.stations[1].name, "");
       }},
      // Reading past the end of the file inside a record.
      {"[generale]\r\naderenza, 0, 100\r\nvelocita, 100",
       [](const CompilerState& s) { EXPECT_EQ(s.cells[0].line_speed, 0); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.train);
    LoadResult r = load_texts(kOffGridLine, c.train, kNoPlan);
    EXPECT_EQ(error_list(r.errors), (std::vector<Error>{{25, std::nullopt}}));
    EXPECT_EQ(r.run.error_position, 0);
    // The loader returned at once: no end processing.
    EXPECT_EQ(r.state.cells[0].adhesion_code, 0);
    EXPECT_FALSE(r.train_left);
    EXPECT_FALSE(r.line_left);
    c.check(r.state);
  }
}

TEST(TrainLoader, SpeedKeywordIsAnyCaseSubstring) {
  const std::pair<const char*, int> cases[] = {
      {"velocita", 14},    {"VELOCITA", 14},
      {"velocit\xE0", 14}, {"limite di Velocita massima", 14},
      {"[vel_limite]", 0}, {"veloc", 0},
  };
  for (const auto& [keyword, code] : cases) {
    SCOPED_TRACE(keyword);
    LoadResult r = load_train({std::string(keyword) + ", 0, 70"});
    EXPECT_EQ(r.run.error_code, 0);
    EXPECT_EQ(r.state.cells[0].line_speed, code);
  }
}

// The 23 speed-limit lines and the adhesion line of the built-in train run.
TEST(TrainLoader, BuiltInSpeedAndAdhesionLinesFillEveryCell) {
  const std::pair<int, int> points[] = {
      {0, 70},     {5950, 60},   {7550, 70},  {29900, 30},  {32600, 75},  {51250, 30},
      {52450, 75}, {53750, 30},  {55150, 75}, {59000, 30},  {60150, 100}, {70850, 30},
      {72000, 90}, {72450, 110}, {80350, 30}, {81600, 110}, {83850, 95},  {87500, 120},
      {94550, 30}, {95800, 120}, {98800, 90}, {99150, 30},  {100150, 90},
  };
  std::vector<std::string> lines = {"aderenza,   0,    100"};
  for (const auto& [position, speed] : points) {
    char line[40];
    std::snprintf(line, sizeof line, "velocita,%8d,%6d", position, speed);
    lines.emplace_back(line);
  }
  LoadResult r = load_train(lines);
  ASSERT_EQ(r.state.cell_upper, 2140);
  EXPECT_EQ(r.run.error_code, 0);
  const std::vector<CellRun> speeds = {
      {0, 118, 14},     {119, 150, 12},   {151, 597, 14},   {598, 651, 6},    {652, 1024, 15},
      {1025, 1048, 6},  {1049, 1074, 15}, {1075, 1102, 6},  {1103, 1179, 15}, {1180, 1202, 6},
      {1203, 1416, 20}, {1417, 1439, 6},  {1440, 1448, 18}, {1449, 1606, 22}, {1607, 1631, 6},
      {1632, 1676, 22}, {1677, 1749, 19}, {1750, 1890, 24}, {1891, 1915, 6},  {1916, 1975, 24},
      {1976, 1982, 18}, {1983, 2002, 6},  {2003, 2137, 18}, {2138, 2140, 0},
  };
  EXPECT_EQ(runs(r.state.cells, &TrackCell::line_speed), speeds);
  EXPECT_EQ(runs(r.state.cells, &TrackCell::adhesion_code),
            (std::vector<CellRun>{{0, 2137, 100}, {2138, 2140, 0}}));
}

struct CursorCase {
  std::vector<std::string> lines;
  std::vector<CellRun> expected;
  std::vector<Error> errors;
};

TEST(TrainLoader, SpeedPointsFillTheCellsBeforeThemWithThePreviousSpeed) {
  const CursorCase cases[] = {
      {{}, {{0, 140, 0}}, {}},
      {{"velocita, 0, 70"}, {{0, 137, 14}, {138, 140, 0}}, {}},
      {{"velocita, 0, 73"}, {{0, 137, 15}, {138, 140, 0}}, {}},
      // 25 m is cell 0 (halves to even): nothing written; 75 m is cell 2.
      {{"velocita, 0, 70", "velocita, 25, 60"}, {{0, 137, 12}, {138, 140, 0}}, {}},
      {{"velocita, 0, 70", "velocita, 75, 60"}, {{0, 1, 14}, {2, 137, 12}, {138, 140, 0}}, {}},
      // A second point in the same cell, or behind the first, writes one cell.
      {{"velocita, 0, 70", "velocita, 500, 60", "velocita, 510, 40"},
       {{0, 9, 14}, {10, 10, 12}, {11, 137, 8}, {138, 140, 0}},
       {}},
      {{"velocita, 1000, 60", "velocita, 500, 40"},
       {{0, 19, 0}, {20, 20, 12}, {21, 137, 8}, {138, 140, 0}},
       {}},
      {{"velocita, 0, 70", "velocita, 6900, 60"},
       {{0, 137, 14}, {138, 138, 12}, {139, 140, 0}},
       {}},
      {{"velocita, 0, 70", "velocita, 6901, 60", "velocita, 100, 5"},
       {{0, 137, 14}, {138, 140, 0}},
       {{15, 6901}}},
      // Points piling up in the last cells never write past cellUpper.
      {{"velocita, 0, 5", "velocita, 6900, 10", "velocita, 6900, 15", "velocita, 6900, 20",
        "velocita, 6900, 25", "velocita, 6900, 30"},
       {{0, 137, 1}, {138, 138, 2}, {139, 139, 3}, {140, 140, 6}},
       {}},
  };
  for (const CursorCase& c : cases) {
    SCOPED_TRACE(c.lines.empty() ? "none" : c.lines.back());
    LoadResult r = load_train(c.lines, kShortRoute);
    ASSERT_EQ(r.state.cell_upper, 140);
    EXPECT_EQ(runs(r.state.cells, &TrackCell::line_speed), c.expected);
    EXPECT_EQ(error_list(r.errors), c.errors);
    EXPECT_FALSE(r.train_left);
  }
}

TEST(TrainLoader, AdhesionPointsFillTheCellsBeforeThemWithThePreviousValue) {
  const CursorCase cases[] = {
      {{"aderenza, 0, 100"}, {{0, 137, 100}, {138, 140, 0}}, {}},
      {{"aderenza, 0, 100", "aderenza, 500, 300"}, {{0, 9, 100}, {10, 137, 44}, {138, 140, 0}}, {}},
      {{"aderenza, 0, -1"}, {{0, 137, 255}, {138, 140, 0}}, {}},
      {{"aderenza, 0, 1", "aderenza, 25, 2"}, {{0, 137, 2}, {138, 140, 0}}, {}},
      {{"aderenza, 0, 1", "aderenza, 500, 2", "aderenza, 510, 3"},
       {{0, 9, 1}, {10, 10, 2}, {11, 137, 3}, {138, 140, 0}},
       {}},
      {{"aderenza, 0, 1", "aderenza, 6900, 2"}, {{0, 137, 1}, {138, 138, 2}, {139, 140, 0}}, {}},
      {{"aderenza, 0, 1", "aderenza, 6901, 2"}, {{0, 137, 1}, {138, 140, 0}}, {{15, 6901}}},
      // Unlike the speed filling, cell cellUpper itself is written here.
      {{"aderenza, 0, 1", "aderenza, 6900, 2", "aderenza, 6900, 3", "aderenza, 6900, 4",
        "aderenza, 6900, 5", "aderenza, 6900, 6"},
       {{0, 137, 1}, {138, 138, 2}, {139, 139, 3}, {140, 140, 4}},
       {}},
  };
  for (const CursorCase& c : cases) {
    SCOPED_TRACE(c.lines.back());
    LoadResult r = load_train(c.lines, kShortRoute);
    EXPECT_EQ(runs(r.state.cells, &TrackCell::adhesion_code), c.expected);
    EXPECT_EQ(error_list(r.errors), c.errors);
  }
}

TEST(TrainLoader, EndProcessingChecksTheProgressivesOnTheGrid) {
  struct Case {
    std::string general_line;
    std::vector<std::string> train;
    std::vector<Error> errors;
    int position;
  };
  const Case cases[] = {
      {"progressiva chilometrica uno, 0, 100000, 1", {}, {}, 0},
      {"progressiva chilometrica uno, 0, 100020, 1", {}, {{2, std::nullopt}}, 0},
      {"progressiva chilometrica due, 30, 5000, 0", {}, {{2, std::nullopt}}, 0},
      // Error 2 replaces an error 15 and keeps its position.
      {"progressiva chilometrica uno, 0, 100020, 1",
       {"velocita, 999999, 50"},
       {{15, 999999}, {2, std::nullopt}},
       999999},
      // Not made after an error that leaves the loader.
      {"progressiva chilometrica uno, 0, 100020, 1",
       {"abbattimento, 5000, 60", "abbattimento, 5000, 60"},
       {{7, 5000}},
       5000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.general_line);
    LoadResult r = load_texts(line_with(c.general_line), train_source(c.train), kNoPlan);
    EXPECT_EQ(error_list(r.errors), c.errors);
    EXPECT_EQ(r.run.error_code, c.errors.empty() ? 0 : c.errors.back().first);
    EXPECT_EQ(r.run.error_position, c.position);
    EXPECT_FALSE(r.train_left);
  }
  LoadResult built_in =
      load_texts(line_with("progressiva chilometrica uno, 0, 100000, 1"), train_source(), 0);
  EXPECT_EQ(built_in.state.stations[kProgressiveTreRecord].zone_end, 100100);
}

TEST(TrainLoader, TrainFileIsDeletedOnEveryPathThatOpensIt) {
  const std::string signal = "segnale, 4500, 1, 3, 4, 0, 0, 0, 0, 0, 0, 115";
  const std::pair<std::string, int> cases[] = {
      {train_source(), 0},
      {"", 0},
      {"sabbia, 4\r\n", 0},
      {train_source({"velocita, 999999, 50"}), 15},
      {train_source({signal, signal}), 16},
      {train_source({"stazione, 1025, 12, 600, 1, 0, 0, 4, 1, 0, 2, 1, 1, 1, 14, 55, 0, A"}), 8},
      {train_source({"sabbia, x"}), 25},
  };
  for (const auto& [train, code] : cases) {
    SCOPED_TRACE(train);
    LoadResult r = load_texts(line_source(kRoute), train, kNoPlan);
    EXPECT_EQ(r.run.error_code, code);
    EXPECT_FALSE(r.train_left);
    EXPECT_FALSE(r.line_left);
  }
}

TEST(TrainLoader, TrainFileIsNotOpenedWhenTheLineLoaderLeavesEarly) {
  LoadResult missing = load_texts(std::nullopt, train_source({"sabbia, 4"}), kNoPlan);
  EXPECT_EQ(error_list(missing.errors), (std::vector<Error>{{101, std::nullopt}}));
  EXPECT_TRUE(missing.train_left);
  LoadResult too_long = load_texts(line_source(1000001), train_source({"sabbia, 4"}), kNoPlan);
  EXPECT_EQ(error_list(too_long.errors), (std::vector<Error>{{1, std::nullopt}}));
  EXPECT_TRUE(too_long.train_left);
  EXPECT_EQ(params(too_long.state)[2], 0);
}

TEST(TrainLoader, LineFileError15StaysUnlessTheTrainFileRecordsAnother) {
  LoadResult r = load_texts(line_source(kRoute, {"cartello indicatore, 999999, X"}),
                            train_source({"aderenza, 0, 100", "sabbia, 7"}), kNoPlan);
  EXPECT_EQ(error_list(r.errors), (std::vector<Error>{{15, 999999}}));
  EXPECT_EQ(params(r.state)[2], 7);
  EXPECT_EQ(r.state.cells[0].adhesion_code, 100);
  EXPECT_FALSE(r.train_left);
}

}  // namespace
}  // namespace sc
