/*
 * Builds a small hand-made cell table and checks the route view drawn from it: the title, the
 * route length, the elevation and line-speed profiles, the objects placed on their rows, and the
 * optional plan. Every test starts from the same short_route() cells. The tests differ only in
 * whether the station table and a plan are passed, so any difference in their expectations comes
 * from those two inputs.
 */
#include "tools/page/route_view.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace sc {
namespace {

// 2 km of route plus its margin: 180 cells.
CompilerState short_route() {
  CompilerState s;
  // 181 cells are sized. With a station table, the length comes from the train record's zone end
  // (2000 m, which is 40 cells of 50 m). Without one, it comes from the cell count, as the second
  // test shows.
  s.cells.resize(181);
  for (TrackCell& c : s.cells) {
    c.gradient_code = 100;
    c.line_speed = 14;
  }
  for (int k = 0; k < 10; ++k) s.cells[k].gradient_code = 120;  // +20 per mille for 500 m
  for (int k = 10; k < 14; ++k) s.cells[k].gradient_code = 78;  // -22 per mille for 200 m
  for (int k = 20; k < 30; ++k) s.cells[k].line_speed = 6;
  s.cells[31].kind = kSignal;
  s.cells[5].kind = kSlowdownStart;
  s.cells[5].value_a = 30;
  s.cells[9].kind = kSlowdownEnd;
  s.cells[15].kind = kSpeedPoint;
  s.cells[15].value_a = 180;
  s.cells[19].kind = kStationMark;
  s.cells[19].value_a = 1;
  s.cells[35].kind = kSignboard;
  s.cells[35].value_a = 80;
  // This is station record 1, which the mark at cell 19 points to through value_a. Its one
  // non-ASCII name byte is expected back re-encoded as two UTF-8 bytes.
  s.stations[1] = {12, 700, 1000, 850, 0, "S\xC9"};
  s.stations[80].name = "SIGNBOARD";
  s.stations[kTrainRecord].zone_end = 2000;
  s.stations[kRouteRecord].name = "R";
  s.stations[kScenarioRecord].name = "7";
  return s;
}

TEST(RouteView, ProfilesAndObjectsAlongTheRoute) {
  CompilerState s = short_route();
  // With a station table, the fallback name passed here is not used; the title is built from the
  // route and scenario record names.
  RouteView v = make_route_view(s.cells, &s.stations, nullptr, "unused");
  EXPECT_EQ(v.title, "R \xE2\x80\x94 7");
  EXPECT_EQ(v.length, 2000);
  ASSERT_EQ(v.elevation.size(), 41u);  // cells 0 to 39, both ends of each
  EXPECT_DOUBLE_EQ(v.elevation[10].second, 10.0);
  // Worked through: 10 cells at +20 per mille over 500 m rise 10 m. The next 4 cells at -22 per
  // mille over 200 m fall 4.4 m, leaving 5.6 m. That height holds flat to the last point, index
  // 40.
  EXPECT_DOUBLE_EQ(v.elevation[14].second, 10.0 - 4.4);
  EXPECT_DOUBLE_EQ(v.elevation[40].second, 5.6);
  // Code 6 in cells 20 to 29 shows as a 30 km/h run from 20 * 50 = 1000 m to 30 * 50 = 1500 m. The
  // runs on either side keep the other code, and the last run ends at the route length.
  ASSERT_EQ(v.line_speed.size(), 3u);
  EXPECT_EQ(v.line_speed[1].from, 1000);
  EXPECT_EQ(v.line_speed[1].to, 1500);
  EXPECT_EQ(v.line_speed[1].kmh, 30);
  EXPECT_EQ(v.line_speed[2].to, 2000);
  // Every object with a row, in cell order; signals and slowdown points sit
  // one cell past their position.
  std::vector<std::tuple<std::string, ObjectRow, double, size_t>> objects;
  // Flattened into tuples so one comparison checks every object's kind, row, metre and cell at
  // once. Worked: the signal at cell 31 sits at (31 - 1) * 50 = 1500 m, while the speed point at
  // cell 15 sits at 15 * 50 = 750 m.
  for (const ObjectView& o : v.objects) objects.emplace_back(o.kind, o.row, o.at, o.cell);
  EXPECT_EQ(objects, (decltype(objects){{"slowdownStart", ObjectRow::kSlowdowns, 200, 5},
                                        {"slowdownEnd", ObjectRow::kSlowdowns, 400, 9},
                                        {"speedPoint", ObjectRow::kSpeedPoints, 750, 15},
                                        {"stationMark", ObjectRow::kStations, 950, 19},
                                        {"signal", ObjectRow::kSignals, 1500, 31},
                                        {"signboard", ObjectRow::kSignboards, 1750, 35}}));
  EXPECT_EQ(v.objects[0].label, "30");
  EXPECT_EQ(v.objects[0].fields.front(), (std::pair<std::string, int64_t>("speed", 30)));
  EXPECT_EQ(v.objects[5].label, "SIGNBOARD");  // its words, from the station file
  ASSERT_EQ(v.slowdowns.size(), 1u);
  // The slowdown run spans from the start point's metre to the end point's metre, at the start's
  // speed.
  EXPECT_EQ(v.slowdowns[0].from, 200);
  EXPECT_EQ(v.slowdowns[0].to, 400);
  EXPECT_EQ(v.slowdowns[0].kmh, 30);
  ASSERT_EQ(v.speed_points.size(), 1u);
  EXPECT_EQ(v.speed_points[0].at, 750);
  ASSERT_EQ(v.stations.size(), 1u);  // not the signboard text
  EXPECT_EQ(v.stations[0].name, "S\xC3\x89");
  EXPECT_EQ(v.stations[0].position, 850);
}

TEST(RouteView, WithoutStationTableTheMarksNameTheStations) {
  CompilerState s = short_route();
  // Without a table, the title is the passed name and the length is the cell count less
  // kRouteMargin. The station is named by the mark's value_a, and the signboard is labelled by its
  // record number.
  RouteView v = make_route_view(s.cells, nullptr, nullptr, "R_7");
  EXPECT_EQ(v.title, "R_7");
  EXPECT_EQ(v.length, 50 * 180 - kRouteMargin);
  ASSERT_EQ(v.stations.size(), 1u);
  EXPECT_EQ(v.stations[0].name, "1");
  EXPECT_EQ(v.stations[0].zone_end, 1000);
  ASSERT_EQ(v.objects.size(), 6u);
  EXPECT_EQ(v.objects[5].label, "record 80");
}

TEST(RouteView, PlanKeepsOnlyMetresWithBothCoordinates) {
  CompilerState s = short_route();
  // Metre 0 is set through the int16 setter and metre 5 through the double setter. Metre 6 gets an
  // x only.
  PlanPoints plan(9004);
  plan.set_int16(0, kAxisX, 0);
  plan.set_int16(0, kAxisY, 0);
  plan.set_double(5, kAxisX, 1.5);
  plan.set_double(5, kAxisY, -2.5);
  plan.set_double(6, kAxisX, 1.5);  // y stays empty
  RouteView v = make_route_view(s.cells, &s.stations, &plan, "");
  // Only metres 0 and 5 hold both coordinates; a metre missing either one gives no point.
  ASSERT_EQ(v.plan.size(), 2u);
  ASSERT_TRUE(v.plan_at(5));
  EXPECT_EQ(v.plan_at(5)->y, -2.5);
  EXPECT_FALSE(v.plan_at(6));
  EXPECT_FALSE(v.plan_at(4));
}

}  // namespace
}  // namespace sc
