/*
 * Checks the byte encoders and decoders for the cell, station and plan files, and the writers that
 * put those bytes on disk. Helpers build records whose fields all hold distinct values, so a field
 * written at the wrong offset or in the wrong byte order changes the expected bytes. Encoding is
 * checked against literal byte strings, decoding by decoding and then encoding again, and refusal
 * by feeding truncated, padded or malformed input through fits, which also checks that a refusal
 * sets an error text.
 */
#include "model/binary_files.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>

#include "support/temp_dir.h"

namespace sc {
namespace {

// Each int is narrowed to one char, so values 0x80 to 0xFF give those byte values and byte tables
// can be written as plain ints.
std::string bytes(std::initializer_list<int> values) {
  std::string out;
  for (int v : values) out.push_back(static_cast<char>(v));
  return out;
}

// No two fields share a byte value; value_b -2 and value_d INT16_MIN also show that negative
// 16-bit values go out in two's complement, as FE FF and 00 80.
TrackCell distinct_cell() {
  TrackCell c;
  c.kind = 0x81;
  c.value_a = 0x1234;
  c.value_b = -2;
  c.value_c = 0x0102;
  c.value_d = INT16_MIN;
  c.signal_time = 0xA1;
  c.approach_code = 0xA2;
  c.scenery_code = 0xA3;
  c.line_speed = 0xA4;
  c.gradient_code = 0xA5;
  c.adhesion_code = 0xA6;
  return c;
}

// Fields are distinct and the name is three bytes, one above 0x7F, so the record is 34 fixed bytes
// plus 3 name bytes; position 100000 and time_of_day 82875 need more than 16 bits, so all four
// bytes of those fields are exercised.
StationRecord distinct_station() {
  StationRecord r;
  r.kind = 0x07;
  r.zone_start = 0x01020304;
  r.zone_end = -2;
  r.position = 100000;
  r.flag_a = 0x09;
  r.name = "Ab\xE8";
  r.word_a = 610;
  r.word_b = -1;
  r.word_c = 0x0304;
  r.word_d = 0x0506;
  r.word_e = 0x0708;
  r.byte_a = 0xB1;
  r.byte_b = 0xB2;
  r.byte_c = 0xB3;
  r.byte_d = 0xB4;
  r.time_of_day = 82875;
  return r;
}

// x: int 0x0102, double 2.5, empty; y: int -1, empty, double -0.0.
PlanPoints mixed_plan() {
  PlanPoints plan(2);
  plan.set_int16(0, kAxisX, 0x0102);
  plan.set_double(1, kAxisX, 2.5);
  plan.set_int16(0, kAxisY, -1);
  plan.set_double(2, kAxisY, -0.0);
  return plan;
}

// Each element is a 2-byte little-endian tag, followed by 2 bytes after tag 2, 8 bytes after tag 5
// and nothing after tag 0; 2.5 is the double 0x4004000000000000, and -0.0 has only its sign bit
// set, 0x80 in the last byte.
const std::string kMixedPlanBytes = bytes({2, 0, 0x02, 0x01,                            // x0
                                           5, 0, 0,    0,    0, 0, 0, 0, 0x04, 0x40,    // x1
                                           0, 0,                                        // x2
                                           2, 0, 0xFF, 0xFF,                            // y0
                                           0, 0,                                        // y1
                                           5, 0, 0,    0,    0, 0, 0, 0, 0,    0x80});  // y2

TEST(BinaryFiles, CellIsFifteenLittleEndianBytesInFieldOrder) {
  CellArray cells(2);
  cells[1] = distinct_cell();
  // Cell 0 is a default cell, which encodes as a whole record of zero bytes ahead of cell 1.
  std::string expected(kCellRecordSize, '\0');
  expected += bytes(
      {0x81, 0x34, 0x12, 0xFE, 0xFF, 0x02, 0x01, 0x00, 0x80, 0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6});
  EXPECT_EQ(encode_cells(cells), expected);
}

TEST(BinaryFiles, StationRecordHasEveryFieldAtItsOffset) {
  StationTable stations{};
  stations[1] = distinct_station();
  std::string encoded = encode_stations(stations);
  // 87 records of 34 fixed bytes each, plus the 3 name bytes of record 1, because every other name
  // is empty.
  ASSERT_EQ(encoded.size(), kStationRecordCount * kStationRecordFixedSize + 3);
  // A cleared record is 34 zero bytes, before and after the filled one.
  EXPECT_EQ(encoded.substr(0, 34), std::string(34, '\0'));
  // Record 1 spans offsets 34 to 70, and the remaining 85 cleared records fill the rest.
  EXPECT_EQ(encoded.substr(34 + 37), std::string(85 * 34, '\0'));
  // The name is a 2-byte length, here 3, followed by its raw bytes; word_a 610 is 0x0262 and
  // time_of_day 82875 is 0x000143BB.
  std::string expected = bytes({0x07,                          // kind
                                0x04, 0x03, 0x02, 0x01,        // zoneStart
                                0xFE, 0xFF, 0xFF, 0xFF,        // zoneEnd
                                0xA0, 0x86, 0x01, 0x00,        // position
                                0x09,                          // flagA
                                0x03, 0x00, 'A',  'b',  0xE8,  // name
                                0x62, 0x02, 0xFF, 0xFF, 0x04, 0x03, 0x06,
                                0x05, 0x08, 0x07, 0xB1, 0xB2, 0xB3, 0xB4,  // byteA to byteD
                                0xBB, 0x43, 0x01, 0x00});                  // timeOfDay
  EXPECT_EQ(encoded.substr(34, 37), expected);
}

TEST(BinaryFiles, PlanIsTaggedValuesXHalfThenYHalf) {
  // A default PlanPoints encodes to no bytes at all.
  EXPECT_EQ(encode_plan(mixed_plan()), kMixedPlanBytes);
  EXPECT_EQ(encode_plan(PlanPoints{}), "");
}

TEST(BinaryFiles, WritersReplaceALongerFileWholeAndLeaveNoTemporary) {
  TempDir dir;
  CellArray cells(3);
  cells[2] = distinct_cell();
  StationTable stations{};
  stations[85] = distinct_station();
  PlanRecipe plan;
  plan.start(300);
  plan.set_start_point(0, 0, 0);
  plan.set_start_point(1, 0, 1);
  plan.extend(2, 200, 0.001, true);
  // Each target is filled first with 5000 bytes, more than any encoding here, so any stale tail
  // left after a write would break the comparisons below.
  for (const char* name : {"c.dat", "s.sim", "p.dat"}) dir.write(name, std::string(5000, 'x'));

  write_cell_file(cells, dir.path() / "c.dat");
  write_station_file(stations, dir.path() / "s.sim");
  write_plan_file(plan, dir.path() / "p.dat");

  EXPECT_EQ(dir.read("c.dat"), encode_cells(cells));
  EXPECT_EQ(dir.read("s.sim"), encode_stations(stations));
  EXPECT_EQ(dir.read("p.dat"), encode_plan(plan));
  // Only the three targets remain, so writing leaves no side file in the directory.
  EXPECT_EQ(dir.entries(), (std::vector<std::string>{"c.dat", "p.dat", "s.sim"}));
}

// Decoding, then encoding again, gives back the same bytes: with every field
// in the encoding, that is the same model.
TEST(BinaryFiles, DecodersRoundTrip) {
  CellArray cells(3);
  cells[0] = distinct_cell();
  // A negative value in a cell other than cell 0 checks that the sign survives decoding.
  cells[2].value_b = -300;
  std::string cell_bytes = encode_cells(cells);
  std::string err;
  CellArray cells_back;
  ASSERT_TRUE(decode_cells(cell_bytes, &cells_back, &err)) << err;
  ASSERT_EQ(cells_back.size(), 3u);
  EXPECT_EQ(cells_back[0].value_d, INT16_MIN);
  EXPECT_EQ(encode_cells(cells_back), cell_bytes);

  StationTable stations{};
  stations[1] = distinct_station();
  // 300 is 0x012C, so the high byte of the 2-byte length is nonzero here.
  stations[80].name = std::string(300, 'n');  // a length above 255
  // A name in the last record, index 86, checks that decoding reaches the end of the table.
  stations[86].name = "40517";
  std::string station_bytes = encode_stations(stations);
  StationTable stations_back;
  ASSERT_TRUE(decode_stations(station_bytes, &stations_back, &err)) << err;
  EXPECT_EQ(stations_back[80].name, std::string(300, 'n'));
  // 82875 does not fit in 16 bits, so this shows that all 4 bytes of the field are read back.
  EXPECT_EQ(stations_back[1].time_of_day, 82875);
  EXPECT_EQ(encode_stations(stations_back), station_bytes);

  PlanPoints plan_back;
  ASSERT_TRUE(decode_plan(kMixedPlanBytes, &plan_back, &err)) << err;
  EXPECT_EQ(plan_back.upper(), 2);
  EXPECT_EQ(plan_back.tag(2, kAxisX), PlanTag::kEmpty);
  EXPECT_EQ(plan_back.value(1, kAxisX), 2.5);
  // -0.0 compares equal to 0.0, so only signbit can show that the sign was kept.
  EXPECT_TRUE(std::signbit(plan_back.value(2, kAxisY)));
  EXPECT_EQ(encode_plan(plan_back), kMixedPlanBytes);
}

// Whether the bytes decode; a refusal always gives its reason.
template <typename T>
bool fits(std::string_view bytes, bool (*decode)(std::string_view, T*, std::string*)) {
  T decoded;
  std::string err;
  bool ok = decode(bytes, &decoded, &err);
  // A success must leave err empty, and a refusal must fill it.
  EXPECT_EQ(ok, err.empty());
  return ok;
}
bool fits_cells(std::string_view b) { return fits(b, decode_cells); }
bool fits_stations(std::string_view b) { return fits(b, decode_stations); }
bool fits_plan(std::string_view b) { return fits(b, decode_plan); }

TEST(BinaryFiles, DecodersRefuseBytesThatDoNotFit) {
  // Two default cells give 30 bytes; 29 and 31 bytes are not whole records, and an empty input is
  // refused as well.
  std::string cell_bytes = encode_cells(CellArray(2));
  EXPECT_FALSE(fits_cells(""));
  EXPECT_FALSE(fits_cells(cell_bytes.substr(0, 29)));
  EXPECT_FALSE(fits_cells(cell_bytes + '\0'));

  StationTable stations{};
  stations[5].name = "Selmo";
  std::string station_bytes = encode_stations(stations);
  // No strict prefix holds 87 whole records.
  for (size_t n = 0; n < station_bytes.size(); ++n) {
    EXPECT_FALSE(fits_stations(station_bytes.substr(0, n))) << n;
  }
  EXPECT_FALSE(fits_stations(station_bytes + '\0'));
  EXPECT_FALSE(fits_stations(station_bytes + std::string(34, '\0')));  // an 88th record
  std::string long_name = station_bytes;
  long_name[14] = '\xFF';  // record 0 claims a 65535-byte name
  long_name[15] = '\xFF';
  // The length at offsets 14 and 15 runs far past the end of the input.
  EXPECT_FALSE(fits_stations(long_name));

  const std::string bad_plans[] = {
      "",                                        // no element
      bytes({0, 0, 0, 0, 0, 0}),                 // odd number of elements
      bytes({0, 0, 3, 0}),                       // unknown tag
      bytes({0, 0, 2, 0, 1}),                    // integer cut short
      bytes({0, 0, 5, 0, 0, 0, 0, 0, 0, 0, 0}),  // double cut short
      bytes({0, 0, 0}),                          // tag cut short
      kMixedPlanBytes + '\0',
      kMixedPlanBytes.substr(0, kMixedPlanBytes.size() - 1),
  };
  for (const std::string& plan : bad_plans) {
    EXPECT_FALSE(fits_plan(plan)) << plan.size() << " bytes";
  }
  PlanPoints two_empty;
  std::string err;
  // Two empty tags form the smallest plan accepted: one point on each axis, so upper is 0; halves
  // of unequal length, as in the three-element case above, are refused.
  ASSERT_TRUE(decode_plan(bytes({0, 0, 0, 0}), &two_empty, &err)) << err;
  EXPECT_EQ(two_empty.upper(), 0);
}

}  // namespace
}  // namespace sc
