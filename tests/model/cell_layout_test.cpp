// Every cell object packs into a cell and unpacks to the same named values.
#include "model/cell_layout.h"

#include <gtest/gtest.h>

namespace sc {
namespace {

TEST(CellLayout, SignalsRoundTripAndPackAsTheCellFileStoresThem) {
  // Each row gives sx, s1, s2, s3, rapp, dx, d1, d2, d3 and tempo in that order; across the rows,
  // each field appears both as zero and as a nonzero value.
  const SignalCell cases[] = {
      {1, 3, 4, 0, 0, 0, 0, 0, 0, 0},       // the built-in "segnale, 4500, 1, 3, 4, ..."
      {2, 9, 8, 7, 3275, 2, 6, 5, 4, 115},  // timed, every value at its top
      {0, 0, 0, 0, 0, 1, 1, 2, 3, 0},
  };
  for (const SignalCell& s : cases) {
    TrackCell cell;
    pack(cell, s);
    EXPECT_EQ(cell.kind, kSignal);
    SignalCell back = unpack_signal(cell);
    EXPECT_EQ(back.sx, s.sx);
    EXPECT_EQ(back.s1, s.s1);
    EXPECT_EQ(back.s2, s.s2);
    EXPECT_EQ(back.s3, s.s3);
    EXPECT_EQ(back.rapp, s.rapp);
    EXPECT_EQ(back.dx, s.dx);
    EXPECT_EQ(back.d1, s.d1);
    EXPECT_EQ(back.d2, s.d2);
    EXPECT_EQ(back.d3, s.d3);
    EXPECT_EQ(back.tempo, s.tempo);
  }
  // The built-in signal is stored as 30, 40, 0, 3 with approach codes 31 to 34.
  TrackCell cell;
  pack(cell, cases[0]);
  // unpack_unknown returns the four raw 16-bit values, so this fixes the stored form of the first
  // row and not just its round trip.
  EXPECT_EQ(unpack_unknown(cell), (std::array<int16_t, 4>{30, 40, 0, 3}));
  // A signal's approach code depends on the distance given: for this signal, distance 1 gives 31
  // and distance 4 gives 34.
  EXPECT_EQ(signal_approach_code(cases[0], 1), 31);
  EXPECT_EQ(signal_approach_code(cases[0], 4), 34);
}

TEST(CellLayout, AnUntimedSignalStoresNoTime) {
  TrackCell cell;
  // This signal has sx 1 and reads back tempo 0, while the timed row above, with sx 2, keeps the
  // same tempo of 115.
  pack(cell, SignalCell{1, 3, 4, 0, 0, 0, 0, 0, 0, 115});
  EXPECT_EQ(unpack_signal(cell).tempo, 0);
}

TEST(CellLayout, SlowdownPartsRoundTrip) {
  for (CellKind kind : {kSlowdownStart, kSlowdownEnd}) {
    TrackCell cell;
    // Both slowdown kinds share one value layout and differ only in the kind byte.
    pack(cell, kind, SlowdownCell{30, 1, 7});
    EXPECT_EQ(cell.kind, kind);
    SlowdownCell back = unpack_slowdown(cell);
    EXPECT_EQ(back.speed, 30);
    EXPECT_EQ(back.f_tt, 1);
    EXPECT_EQ(back.d_v, 7);
  }
  TrackCell warning;
  pack(warning, SlowdownWarningCell{60, 2});
  EXPECT_EQ(warning.kind, kSlowdownWarning);
  EXPECT_EQ(unpack_slowdown_warning(warning).speed, 60);
  EXPECT_EQ(unpack_slowdown_warning(warning).d_v, 2);
  for (bool with_d_v : {false, true}) {
    TrackCell approach;
    // with_d_v is a flag, so both of its values are checked.
    pack(approach, WarningApproachCell{3, with_d_v});
    EXPECT_EQ(approach.kind, kWarningApproach);
    EXPECT_EQ(unpack_warning_approach(approach).marker, 3);
    EXPECT_EQ(unpack_warning_approach(approach).with_d_v, with_d_v);
  }
}

TEST(CellLayout, AZeroDvLeavesTheStoredOneAlone) {
  TrackCell cell;
  // pack writes into the cell it is given without clearing it first, and a d_v of 0 is not
  // written, so the 9 from the first call stays while the speed changes to 40.
  pack(cell, kSlowdownStart, SlowdownCell{30, 1, 9});
  pack(cell, kSlowdownEnd, SlowdownCell{40, 0, 0});
  EXPECT_EQ(unpack_slowdown(cell).d_v, 9);
  EXPECT_EQ(unpack_slowdown(cell).speed, 40);
}

TEST(CellLayout, SpeedBoardsRoundTripWithinTheirRanges) {
  const SpeedBoardCell cases[] = {
      {70, 75, 75, 0, 0, 0, 0, 0}, {1635, 0, 100, 3276, 95, 5, 50, 7},  // 3276 * 10 + 9 would wrap
  };
  for (const SpeedBoardCell& b : cases) {
    TrackCell cell;
    // pack returns an overflow, or nothing when every value fits.
    EXPECT_FALSE(pack(cell, b).has_value());
    EXPECT_EQ(cell.kind, kSpeedBoard);
    SpeedBoardCell back = unpack_speed_board(cell);
    EXPECT_EQ(back.left_a, b.left_a);
    EXPECT_EQ(back.left_b, b.left_b);
    EXPECT_EQ(back.left_c, b.left_c);
    EXPECT_EQ(back.left_stripes, b.left_stripes);
    EXPECT_EQ(back.right_a, b.right_a);
    EXPECT_EQ(back.right_b, b.right_b);
    EXPECT_EQ(back.right_c, b.right_c);
    EXPECT_EQ(back.right_stripes, b.right_stripes);
  }
}

TEST(CellLayout, ASpeedBoardStopsPackingAtThePairThatDoesNotFit) {
  TrackCell cell;
  // left_b of 1700 times 20 is 34000, which is above INT16_MAX, so packing stops there: left_a is
  // already in the cell, and left_b keeps the 0 of the fresh cell.
  std::optional<PackOverflow> o = pack(cell, SpeedBoardCell{70, 1700, 0, 0, 0, 0, 0, 0});
  ASSERT_TRUE(o.has_value());
  EXPECT_EQ(o->value, 34000);
  EXPECT_EQ(o->max, INT16_MAX);
  EXPECT_EQ(cell.kind, kSpeedBoard);
  EXPECT_EQ(unpack_speed_board(cell).left_a, 70);  // written before the refusal
  EXPECT_EQ(unpack_speed_board(cell).left_b, 0);
  // INT32_MAX times 20 overflows the 32-bit product itself, so the reported limit is INT32_MAX
  // rather than INT16_MAX.
  o = pack(cell, SpeedBoardCell{INT32_MAX, 0, 0, 0, 0, 0, 0, 0});
  ASSERT_TRUE(o.has_value());
  EXPECT_EQ(o->max, INT32_MAX);  // the product left * 20 is 32-bit
}

TEST(CellLayout, OneValueObjectsRoundTrip) {
  TrackCell cell;
  pack(cell, StationMarkCell{12});
  EXPECT_EQ(cell.kind, kStationMark);
  EXPECT_EQ(unpack_station_mark(cell).record, 12);
  pack(cell, SpeedPointCell{180});
  EXPECT_EQ(cell.kind, kSpeedPoint);
  EXPECT_EQ(unpack_speed_point(cell).kmh, 180);
  pack(cell, SignboardCell{80});
  EXPECT_EQ(cell.kind, kSignboard);
  EXPECT_EQ(unpack_signboard(cell).text_record, 80);
  TrackCell header;
  header.kind = kSignal;
  pack(header, HeaderCell{5121, -7});
  EXPECT_EQ(header.kind, kSignal);  // the header keeps whatever kind the cell has
  EXPECT_EQ(unpack_header(header).file_mark, 5121);
  EXPECT_EQ(unpack_header(header).check_code, -7);
}

TEST(CellLayout, ApproachCodesTellStationsFromSignals) {
  struct Case {
    uint8_t code;
    ApproachCode::Source source;
    int distance, sx, dx;
  };
  // Each row gives a code and the source, distance, sx and dx it must decode to; 0 means no
  // approach, 31 and 74 are signal codes, and 80, just below the first station code 81, decodes as
  // unknown, as does 85.
  const Case cases[] = {
      {0, ApproachCode::Source::kNone, 0, 0, 0},
      {station_approach_code(1), ApproachCode::Source::kStation, 1, 0, 0},
      {station_approach_code(4), ApproachCode::Source::kStation, 4, 0, 0},
      {31, ApproachCode::Source::kSignal, 1, 1, 0},
      {74, ApproachCode::Source::kSignal, 4, 2, 1},
      {80, ApproachCode::Source::kUnknown, 0, 0, 0},
      {85, ApproachCode::Source::kUnknown, 0, 0, 0},
  };
  for (const Case& c : cases) {
    ApproachCode a = unpack_approach(c.code);
    EXPECT_EQ(a.source, c.source) << int{c.code};
    EXPECT_EQ(a.distance, c.distance) << int{c.code};
    EXPECT_EQ(a.sx, c.sx) << int{c.code};
    EXPECT_EQ(a.dx, c.dx) << int{c.code};
  }
  // Fixes the value of the first station code, which the table above reaches only through
  // station_approach_code.
  EXPECT_EQ(station_approach_code(1), 81);
}

}  // namespace
}  // namespace sc
