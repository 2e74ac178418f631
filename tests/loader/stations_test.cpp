#include <gtest/gtest.h>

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
constexpr int32_t kRoute = 100000;
// cellUpper 140: the last station position accepted is 6200 m.
constexpr int32_t kShortRoute = 0;

// Every train file starts with an adhesion point, so cell 0 shows whether
// the end processing ran.
LoadResult load_train(const std::vector<std::string>& records, int32_t length = kRoute,
                      const std::vector<std::string>& line_records = {}) {
  return load_train_after_adhesion(records, length, line_records);
}

std::string station(int position, int type, int length, int byte_c = 0, int byte_d = 0) {
  return "stazione, " + std::to_string(position) + ", " + std::to_string(type) + ", " +
         std::to_string(length) + ", 1, " + std::to_string(byte_d) + ", " + std::to_string(byte_c) +
         ", 4, 1, 0, 2, 1, 1, 99, 15, 10, 0, NOME";
}

// A first station that leaves no mark: the one under test is then number 2.
const std::string kFirst = station(0, 28, 200);

// The mark of station n in cell `mark`, with the approach codes below it
// when `approach`.
std::vector<Object> station_marks(int mark, int n, bool approach) {
  std::vector<Object> out;
  if (approach) {
    for (int k = 4; k >= 1; --k) out.push_back({mark - k, 0, 0, 0, 0, 0, 0, 80 + k});
  }
  out.push_back({mark, kStationMark, n, 0, 0, 0, 0, 0});
  return out;
}

TEST(Stations, ZoneMarkAndClearedBytesFollowTheType) {
  struct Case {
    int type, position, length, byte_c, byte_d;
    int zone_start, zone_end, byte_c_after, byte_d_after;
    int mark;  // -1: none
    bool approach;
  };
  const Case cases[] = {
      {5, 10000, 300, 1, 1, 9700, 10150, 0, 0, 202, false},
      {6, 10000, 700, 0, 1, 9300, 10150, 0, 1, 202, false},
      {7, 10000, 300, 1, 1, 9700, 10300, 0, 0, 205, true},
      {8, 10000, 600, 0, 1, 9400, 10600, 0, 1, 211, true},
      {12, 20000, 600, 1, 1, 19700, 20350, 1, 1, 406, true},
      {12, 20000, 500, 0, 1, 19750, 20250, 0, 0, 404, true},
      {12, 20000, 100, 0, 0, 19950, 20050, 0, 0, 400, true},
      {0, 20000, 600, 0, 0, 19700, 20300, 0, 0, 405, true},
      {24, 20000, 0, 0, 0, 20000, 20000, 0, 0, 399, true},
      {25, 20000, 600, 1, 1, 19700, 20350, 1, 1, -1, false},
      {255, 20000, 500, 0, 1, 19750, 20250, 0, 0, -1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << c.type << " length " << c.length);
    LoadResult r = load_train({kFirst, station(c.position, c.type, c.length, c.byte_c, c.byte_d)});
    EXPECT_TRUE(r.errors.empty());
    const StationData s = unpack_station(r.state.stations[2]);
    EXPECT_EQ(s.type, c.type);
    EXPECT_EQ(s.position, c.position);
    EXPECT_EQ(s.zone_start, c.zone_start);
    EXPECT_EQ(s.zone_end, c.zone_end);
    EXPECT_EQ(s.value3, c.byte_c_after);
    EXPECT_EQ(s.value2, c.byte_d_after);
    std::vector<Object> expected;
    if (c.mark >= 0) expected = station_marks(c.mark, 2, c.approach);
    EXPECT_EQ(objects(r.state.cells), expected);
  }
}

TEST(Stations, FirstStationClearsBothBytesAfterItsZoneIsComputed) {
  LoadResult r = load_train({station(20000, 12, 600, 1, 1)});
  const StationData s = unpack_station(r.state.stations[1]);
  EXPECT_EQ(s.zone_end, 20350);
  EXPECT_EQ(s.value3, 0);
  EXPECT_EQ(s.value2, 0);
  EXPECT_EQ(objects(r.state.cells), station_marks(406, 1, true));
}

TEST(Stations, EveryItemGoesToItsField) {
  LoadResult r = load_train({kFirst,
                             "stazione, 20000, 12, 600, 11, 12, 13, 1001, -1002, 14, 1003, 1004, "
                             "1005, 15, 1, 2, 3, Nome d'Esempio"});
  EXPECT_TRUE(r.errors.empty());
  const StationData s = unpack_station(r.state.stations[2]);
  EXPECT_EQ(s.position, 20000);
  EXPECT_EQ(s.type, 12);
  EXPECT_EQ(s.value1, 11);
  EXPECT_EQ(s.value2, 12);
  EXPECT_EQ(s.value3, 13);
  EXPECT_EQ(s.value4, 1001);
  EXPECT_EQ(s.value5, -1002);
  EXPECT_EQ(s.value6, 14);
  EXPECT_EQ(s.value7, 1003);
  EXPECT_EQ(s.value8, 1004);
  EXPECT_EQ(s.value9, 1005);
  EXPECT_EQ(s.value10, 15);
  EXPECT_EQ(s.time_of_day, 3723);
  EXPECT_EQ(s.name, "Nome d'Esempio");
}

TEST(Stations, TimeOfDayIsComputedIn32Bits) {
  struct Case {
    const char* time;
    int code;
    int time_of_day;
  };
  const Case cases[] = {
      {"14,55, 0", 0, 53700},          {"25, 0, 0", 0, 90000},   {"0, 0, -1", 0, -1},
      {"596523, 14, 7", 0, INT32_MAX}, {"596523, 14, 8", 25, 0}, {"596524, 0, 0", 25, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.time);
    LoadResult r = load_train(
        {std::string("stazione, 1000, 28, 200, 0, 0, 0, 0, 0, 0, 0, 0, 0, 7, ") + c.time + ", N"});
    EXPECT_EQ(r.run.error_code, c.code);
    const StationData s = unpack_station(r.state.stations[1]);
    EXPECT_EQ(s.time_of_day, c.time_of_day);
    EXPECT_EQ(s.value10, 7);
    EXPECT_EQ(s.name, c.code == 0 ? "N" : "");
  }
}

TEST(Stations, NameEndsAtTheCommaAndTheRestIsReadAsKeywordItems) {
  const std::string head = "stazione, 1000, 28, 200, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, ";
  LoadResult cut = load_train({head + "NORD, SUD sabbia, 5"});
  EXPECT_TRUE(cut.errors.empty());
  EXPECT_EQ(cut.state.stations[1].name, "NORD");
  EXPECT_EQ(unpack_scenario(cut.state.stations[kScenarioRecord]).sand, 5);
  LoadResult quoted = load_train({head + "\"NORD, SUD\" sabbia, 5"});
  EXPECT_EQ(quoted.state.stations[1].name, "NORD, SUD");
  EXPECT_EQ(unpack_scenario(quoted.state.stations[kScenarioRecord]).sand, 0);
}

TEST(Stations, ErrorsAndTheirPositions) {
  struct Case {
    std::vector<std::string> lines;
    int32_t length;
    std::vector<Error> errors;
    std::vector<Object> objects;
    std::function<void(const StationTable&)> check;
  };
  auto none = [](const StationTable&) {};
  auto join = [](std::vector<Object> a, const std::vector<Object>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  const Object approach_2 = {2, 0, 0, 0, 0, 0, 0, 81};
  const Case cases[] = {
      {{station(1025, 12, 600)},
       kRoute,
       {{8, 1025}},
       {},
       [](const StationTable& t) {
         EXPECT_EQ(t[1].position, 1025);
         EXPECT_EQ(t[1].kind, 0);
       }},
      {{station(-30, 12, 600)}, kRoute, {{8, -30}}, {}, none},
      {{station(20000, 12, 550)},
       kRoute,
       {{9, 20000}},
       {},
       [](const StationTable& t) {
         EXPECT_EQ(t[1].kind, 12);
         EXPECT_EQ(unpack_station(t[1]).value1, 0);
       }},
      {{station(0, 12, 200)},
       kRoute,
       {{24, std::nullopt}},
       {},
       [](const StationTable& t) { EXPECT_EQ(t[1].zone_end, 100); }},
      // Approach codes only in cells above 1.
      {{station(0, 12, 400)}, kRoute, {}, join({approach_2}, station_marks(3, 1, false)), none},
      {{station(0, 25, 200)}, kRoute, {}, {}, none},
      // The second zone starts 150 m short of the 350 m gap; its mark is
      // already written.
      {{station(0, 8, 500), station(1000, 12, 600)},
       kRoute,
       {{22, 1000}},
       join(station_marks(9, 1, true), station_marks(25, 2, true)),
       none},
      {{station(0, 8, 500), station(1150, 12, 600)},
       kRoute,
       {},
       join(station_marks(9, 1, true), station_marks(28, 2, true)),
       none},
      {{station(6200, 28, 200)}, kShortRoute, {}, {}, none},
      {{station(6250, 28, 200), station(1000, 28, 200)},
       kShortRoute,
       {{15, 6250}},
       {},
       [](const StationTable& t) {
         EXPECT_EQ(t[1].position, 6250);
         EXPECT_EQ(t[1].kind, 0);
         EXPECT_EQ(t[2].position, 0);
       }},
      // A mark beyond the array: refused before any cell is written.
      {{station(6200, 8, 1000)},
       kShortRoute,
       {{15, 6200}},
       {},
       [](const StationTable& t) { EXPECT_EQ(t[1].zone_end, 7200); }},
      {{kFirst, station(6200, 12, 1600, 1)}, kShortRoute, {}, station_marks(140, 2, true), none},
      {{kFirst, station(6200, 12, 1800, 1)}, kShortRoute, {{15, 6200}}, {}, none},
      {{station(6200, 28, 5000)}, kShortRoute, {}, {}, none},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines.back());
    LoadResult r = load_train(c.lines, c.length);
    EXPECT_EQ(error_list(r.errors), c.errors);
    EXPECT_EQ(r.run.error_position, c.errors.empty() ? 0 : c.errors.back().second.value_or(0));
    EXPECT_EQ(objects(r.state.cells), c.objects);
    bool ran = r.errors.empty() || r.errors.back().code == 15;
    EXPECT_EQ(r.state.cells[0].adhesion_code, ran ? 100 : 0);
    EXPECT_FALSE(r.train_left);
    c.check(r.state.stations);
  }
}

// Station lines from 1000 m on, 1000 m apart, behind `signboards` signboards.
LoadResult stations_behind_signboards(int signboards, int stations) {
  std::vector<std::string> boards;
  for (int i = 0; i < signboards; ++i) {
    boards.push_back("cartello indicatore, " + std::to_string(500 * i) + ", T" + std::to_string(i));
  }
  std::vector<std::string> lines;
  for (int j = 1; j <= stations; ++j) lines.push_back(station(1000 * j, 28, 200));
  return load_train(lines, kRoute, boards);
}

TEST(Stations, TableFullWhenTheStationsReachTheSignboards) {
  struct Case {
    int signboards, stations;
    bool full;
  };
  const Case cases[] = {
      {0, 78, false}, {0, 79, true}, {31, 47, false}, {31, 48, true}, {79, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.signboards << " signboards, " << c.stations << " stations");
    LoadResult r = stations_behind_signboards(c.signboards, c.stations);
    std::vector<Error> expected;
    if (c.full) expected.push_back({10, std::nullopt});
    EXPECT_EQ(error_list(r.errors), expected);
    EXPECT_EQ(r.run.error_position, 0);
    // The last station is stored even when it fills the table.
    EXPECT_EQ(r.state.stations[static_cast<size_t>(c.stations)].position, 1000 * c.stations);
    EXPECT_EQ(r.state.stations[static_cast<size_t>(c.stations)].name, "NOME");
    if (c.signboards > 0) {
      EXPECT_EQ(r.state.stations[static_cast<size_t>(81 - c.signboards)].name,
                "T" + std::to_string(c.signboards - 1));
    }
    EXPECT_EQ(r.state.cells[0].adhesion_code, c.full ? 0 : 100);
    EXPECT_FALSE(r.train_left);
  }
}

TEST(Stations, NoRecordLeftGives10BeforeAnyItemIsRead) {
  for (int signboards : {80, 81}) {
    SCOPED_TRACE(signboards);
    std::vector<std::string> boards;
    for (int i = 0; i < signboards; ++i) {
      boards.push_back("cartello indicatore, " + std::to_string(500 * i) + ", T");
    }
    LoadResult r = load_train({"stazione, 5000, not a number"}, kRoute, boards);
    EXPECT_EQ(error_list(r.errors), (std::vector<Error>{{10, std::nullopt}}));
    EXPECT_EQ(r.state.stations[1].position, 0);
    EXPECT_EQ(r.state.stations[1].name, "T");
    EXPECT_FALSE(r.train_left);
  }
}

struct BuiltInStation {
  int columns[16];
  int zone_start, zone_end, mark, time_of_day;
};

// The 27 station lines of the built-in train run (names invented), with
// the zones, marks and times they must give.
const BuiltInStation kBuiltIn[] = {
    {{0, 8, 500, 1, 0, 0, 4, 1, 0, 2, 1, 1, 1, 14, 55, 0}, -500, 500, 9, 53700},
    {{6600, 12, 800, 1, 0, 0, 3, 1, 0, 2, 1, 1, 99, 15, 10, 0}, 6200, 7000, 139, 54600},
    {{8300, 28, 500, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 8050, 8550, -1, 0},
    {{11750, 12, 600, 1, 0, 0, 4, 1, 0, 2, 1, 1, 60, 15, 18, 0}, 11450, 12050, 240, 55080},
    {{14950, 28, 200, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 14850, 15050, -1, 0},
    {{17150, 22, 600, 0, 0, 0, 0, 0, 0, 4, 1, 1, 110, 0, 0, 0}, 16850, 17450, 348, 0},
    {{19150, 28, 300, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 19000, 19300, -1, 0},
    {{23850, 22, 600, 0, 0, 0, 0, 0, 0, 4, 1, 1, 105, 0, 0, 0}, 23550, 24150, 482, 0},
    {{27950, 28, 400, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 27750, 28150, -1, 0},
    {{30950, 12, 600, 1, 0, 0, 3, 1, 0, 2, 1, 1, 99, 15, 45, 0}, 30650, 31250, 624, 56700},
    {{32050, 11, 500, 1, 0, 0, 5, 1, 0, 2, 1, 1, 99, 15, 50, 0}, 31800, 32300, 645, 57000},
    {{34500, 25, 400, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 34300, 34700, -1, 0},
    {{39550, 24, 600, 0, 0, 0, 0, 0, 0, 4, 1, 1, 0, 0, 0, 0}, 39250, 39850, 796, 0},
    {{43900, 12, 700, 1, 0, 0, 4, 1, 0, 2, 1, 1, 99, 16, 7, 0}, 43550, 44250, 884, 58020},
    {{48500, 25, 500, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 48250, 48750, -1, 0},
    {{52150, 12, 600, 1, 0, 0, 3, 4, 0, 2, 1, 1, 99, 16, 22, 0}, 51850, 52450, 1048, 58920},
    {{54800, 12, 600, 1, 0, 0, 4, 1, 0, 2, 1, 1, 105, 0, 0, 0}, 54500, 55100, 1101, 0},
    {{59850, 12, 600, 1, 0, 0, 4, 1, 0, 2, 1, 1, 60, 16, 33, 0}, 59550, 60150, 1202, 59580},
    {{64250, 12, 600, 0, 0, 0, 1, 1, 0, 4, 1, 1, 0, 0, 0, 0}, 63950, 64550, 1290, 0},
    {{71650, 12, 600, 1, 0, 0, 4, 1, 0, 2, 1, 1, 99, 16, 57, 0}, 71350, 71950, 1438, 61020},
    {{77750, 24, 600, 0, 0, 0, 0, 0, 0, 4, 1, 1, 0, 0, 0, 0}, 77450, 78050, 1560, 0},
    {{81300, 12, 600, 1, 0, 0, 4, 1, 0, 2, 1, 1, 0, 0, 0, 0}, 81000, 81600, 1631, 0},
    {{85350, 24, 600, 0, 0, 0, 0, 0, 0, 4, 1, 1, 0, 0, 0, 0}, 85050, 85650, 1712, 0},
    {{87950, 28, 400, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 87750, 88150, -1, 0},
    {{90950, 26, 600, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 90650, 91250, -1, 0},
    {{95500, 11, 600, 1, 0, 0, 4, 1, 0, 2, 1, 1, 99, 17, 25, 0}, 95200, 95800, 1915, 62700},
    {{99900, 2, 500, 1, 0, 0, 1, 1, 0, 2, 1, 1, 1, 17, 25, 0}, 99650, 100150, 2002, 62700},
};

std::string built_in_line(const BuiltInStation& s, int n) {
  const int* c = s.columns;
  char line[160];
  std::snprintf(line, sizeof line,
                "stazione,%8d,%3d,%5d,%3d,%2d,%2d,%3d,%1d,%1d,%3d,%1d,%1d,%5d,%4d,%2d,%2d, "
                "LUOGO %d",
                c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7], c[8], c[9], c[10], c[11], c[12],
                c[13], c[14], c[15], n);
  return line;
}

TEST(Stations, BuiltInStationLines) {
  std::vector<std::string> lines;
  for (int n = 1; n <= 27; ++n) lines.push_back(built_in_line(kBuiltIn[n - 1], n));
  EXPECT_EQ(lines.front(),
            "stazione,       0,  8,  500,  1, 0, 0,  4,1,0,  2,1,1,    1,  14,55, 0, LUOGO 1");
  LoadResult r = load_train(lines);
  EXPECT_TRUE(r.errors.empty());
  std::vector<Object> marks;
  for (int n = 1; n <= 27; ++n) {
    SCOPED_TRACE(n);
    const BuiltInStation& b = kBuiltIn[n - 1];
    const StationData s = unpack_station(r.state.stations[static_cast<size_t>(n)]);
    EXPECT_EQ(s.type, b.columns[1]);
    EXPECT_EQ(s.position, b.columns[0]);
    EXPECT_EQ(s.zone_start, b.zone_start);
    EXPECT_EQ(s.zone_end, b.zone_end);
    EXPECT_EQ(s.time_of_day, b.time_of_day);
    EXPECT_EQ(s.value10, b.columns[12]);
    EXPECT_EQ(s.name, "LUOGO " + std::to_string(n));
    if (b.mark >= 0) {
      for (const Object& o : station_marks(b.mark, n, true)) marks.push_back(o);
    }
  }
  EXPECT_EQ(objects(r.state.cells), marks);
  EXPECT_EQ(r.state.stations[28].position, 0);
  const StationData first = unpack_station(r.state.stations[1]);
  EXPECT_EQ(first.value1, 1);
  EXPECT_EQ(first.value4, 4);
  EXPECT_EQ(first.value7, 2);
  EXPECT_EQ(unpack_station(r.state.stations[27]).value4, 1);
}

}  // namespace
}  // namespace sc
