#include <gtest/gtest.h>

#include <array>

#include "loader/order_progressives.h"
#include "loader/runtime_failure.h"
#include "support/load_fixture.h"

namespace sc {
namespace {

using Triple = std::array<int32_t, 3>;

struct OrderCase {
  const char* name;
  Triple t1, t2, t3;     // the "uno", "due" and "tre" lines
  Triple r81, r82, r83;  // the records afterwards
};

Triple take(const StationRecord& r) { return {r.zone_start, r.zone_end, r.position}; }

void put(StationRecord& r, const Triple& t) {
  r.zone_start = t[0];
  r.zone_end = t[1];
  r.position = t[2];
}

TEST(OrderProgressives, Cases) {
  const Triple zero = {0, 0, 0};
  const OrderCase cases[] = {
      {"built-in", {0, 100000, 1}, zero, zero, {0, 100100, 1}, zero, zero},
      {"all zero", zero, zero, zero, zero, zero, zero},
      {"b+100 also for a triple not in use",
       {0, 0, 1},
       {0, 5000, 1},
       zero,
       {0, 5100, 1},
       zero,
       {0, 100, 1}},
      {"by start: already in order",
       {0, 1, 2},
       {30000, 3, 4},
       {60000, 5, 6},
       {60000, 5, 6},
       {30000, 3, 4},
       {0, 1, 2}},
      {"by start: T1, T3, T2",
       {60000, 1, 2},
       zero,
       {30000, 5, 6},
       {60000, 1, 2},
       {30000, 5, 6},
       zero},
      {"by start: the largest shared", {0, 1, 2}, {30000, 3, 4}, {30000, 5, 6}, zero, zero, zero},
      {"by start: the largest shared by all three",
       {7, 1, 1},
       {7, 2, 1},
       {7, 3, 1},
       zero,
       zero,
       zero},
      {"by start: equal others, T1 before T2",
       {0, 1, 2},
       {0, 3, 4},
       {30000, 5, 6},
       {30000, 5, 6},
       {0, 1, 2},
       {0, 3, 4}},
      {"by start: equal others, T1 before T3",
       {0, 1, 2},
       {30000, 3, 4},
       {0, 5, 6},
       {30000, 3, 4},
       {0, 1, 2},
       {0, 5, 6}},
      {"by start: negative starts", {-50, 1, 2}, zero, zero, zero, zero, zero},
      {"by start: c of 1 after the move",
       {100, 200, 1},
       {300, 400, 0},
       {200, 0, 1},
       {300, 400, 0},
       {200, 100, 1},
       {100, 300, 1}},
      {"by use: T2 first", {0, 0, 0}, {0, 5000, 2}, {0, 7000, 3}, {0, 5000, 2}, {0, 7000, 3}, zero},
      {"by use: T3 first", {0, -5, 0}, {0, 0, 0}, {0, 7000, 3}, {0, 7000, 3}, zero, {0, -5, 0}},
      {"by use: none in use", {0, -5, 0}, {0, 0, 9}, {0, -1, 1}, zero, zero, zero},
      {"by use: starts summing to 0",
       {50, 0, 0},
       {-50, 0, 0},
       {0, 9, 0},
       {0, 9, 0},
       {-50, 0, 0},
       {50, 0, 0}},
  };
  for (const OrderCase& c : cases) {
    CompilerState state;
    put(state.stations[83], c.t1);
    put(state.stations[82], c.t2);
    put(state.stations[81], c.t3);
    order_progressives(state);
    EXPECT_EQ(take(state.stations[81]), c.r81) << c.name;
    EXPECT_EQ(take(state.stations[82]), c.r82) << c.name;
    EXPECT_EQ(take(state.stations[83]), c.r83) << c.name;
  }
}

TEST(OrderProgressives, OverflowingSumsAreFailures) {
  CompilerState state;
  put(state.stations[83], {2000000000, 0, 0});
  put(state.stations[82], {2000000000, 0, 0});
  put(state.stations[81], {-2000000000, 0, 0});
  EXPECT_THROW(order_progressives(state), RuntimeFailure);

  CompilerState adjusted;
  put(adjusted.stations[83], {0, 2147483600, 1});
  EXPECT_THROW(order_progressives(adjusted), RuntimeFailure);
}

TEST(OrderProgressives, RunsRightAfterTheGeneralSection) {
  LoadResult r = load_texts(
      "[generale]\r\nlunghezza percorso, 1000\r\nprogressiva chilometrica tre, 30000, 0, 1\r\n"
      "[curve]\r\nprogressiva chilometrica uno, 60000, 1, 1\r\n",
      train_source());
  EXPECT_EQ(r.run.error_code, 0);
  EXPECT_EQ(take(r.state.stations[81]), (Triple{30000, 100, 1}));
  EXPECT_EQ(take(r.state.stations[82]), (Triple{0, 0, 0}));
  EXPECT_EQ(take(r.state.stations[83]), (Triple{0, 0, 0}));
}

}  // namespace
}  // namespace sc
