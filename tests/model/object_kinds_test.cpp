// Every object kind has a name, a noun and a description, and its named
// fields pack into a cell and unpack to the same values.
#include "model/kinds/object_kind.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace sc {
namespace {

TrackCell cell(uint8_t kind, int16_t a, int16_t b = 0, int16_t c = 0, int16_t d = 0,
               uint8_t time = 0) {
  // Sets only the kind, the four 16-bit values and signal_time; every other byte keeps the
  // TrackCell default.
  TrackCell t;
  t.kind = kind;
  t.value_a = a;
  t.value_b = b;
  t.value_c = c;
  t.value_d = d;
  t.signal_time = time;
  return t;
}

bool same_bytes(const TrackCell& a, const TrackCell& b) {
  // Compares only the fields that cell sets, so the bytes after signal_time are not checked.
  return a.kind == b.kind && a.value_a == b.value_a && a.value_b == b.value_b &&
         a.value_c == b.value_c && a.value_d == b.value_d && a.signal_time == b.signal_time;
}

std::vector<int64_t> values_of(const std::vector<ObjectField>& fields) {
  std::vector<int64_t> out;
  for (const ObjectField& f : fields) out.push_back(f.value);
  return out;
}

// Values every field of a kind can hold exactly, in field order. A kind
// added to the registry without an entry here fails the walk below.
const std::map<std::string, std::vector<int64_t>, std::less<>> kSamples = {
    {"free", {}},
    {"signal", {2, 9, 8, 7, 3275, 2, 6, 5, 4, 115}},
    {"slowdownEnd", {65, 0, 7}},
    {"slowdownStart", {30, 1, 2}},
    {"slowdownWarning", {60, 2}},
    {"warningApproach", {3, 1}},
    {"speedBoard", {110, 0, 70, 1, 85, 95, 0, 2}},
    {"stationMark", {27}},
    {"mountainPost", {}},
    {"speedPoint", {180}},
    {"speedPointEmpty", {}},
    {"signboard", {80}},
    {"header", {5121, 2348}},
};

TEST(ObjectKinds, EveryKindIsNamedDescribedAndRoundTrips) {
  std::set<std::string_view> ids;
  std::set<int> codes;
  for (const ObjectKind* kind : object_kinds()) {
    SCOPED_TRACE(std::string(kind->id));
    EXPECT_FALSE(kind->id.empty());
    EXPECT_TRUE(ids.insert(kind->id).second) << "two kinds share an identifier";
    EXPECT_FALSE(kind->noun.empty());
    if (kind->code) {
      EXPECT_TRUE(codes.insert(*kind->code).second) << "two kinds share a code";
      // Looking a kind up by its code must return this same registry object.
      EXPECT_EQ(&object_kind(*kind->code), kind);
      EXPECT_EQ(kind_word(*kind->code), kind->id);
    }
    auto sample = kSamples.find(kind->id);
    ASSERT_NE(sample, kSamples.end()) << "no sample values for this kind";
    // One value per field name, so sample values and names line up one to one.
    ASSERT_EQ(sample->second.size(), kind->field_names.size());

    TrackCell packed;
    packed.kind = kSignal;  // the header keeps whatever kind its cell has
    // nullopt means every sample value fits its stored field.
    EXPECT_EQ(kind->pack(packed, sample->second), std::nullopt);
    if (kind->code) {
      EXPECT_EQ(packed.kind, *kind->code);
    }
    std::vector<ObjectField> fields = kind->unpack(packed);
    ASSERT_EQ(fields.size(), kind->field_names.size());
    for (size_t i = 0; i < fields.size(); ++i) EXPECT_EQ(fields[i].name, kind->field_names[i]);
    EXPECT_EQ(values_of(fields), sample->second);

    // Packing what was unpacked writes the same bytes.
    TrackCell again;
    again.kind = packed.kind;
    // Repacking what unpack returned must reproduce the cell, so no field loses or shifts bits in
    // the round trip.
    kind->pack(again, values_of(fields));
    EXPECT_TRUE(same_bytes(again, packed));

    // An object with fields has words for them.
    if (!fields.empty()) {
      // Kinds with no fields, such as free and mountainPost, describe as an empty sentence, so
      // they are excluded here.
      EXPECT_FALSE(kind->sentence(fields).empty());
    }
  }
  // The header kind must be part of the registry itself, not only reachable through header_kind().
  EXPECT_TRUE(ids.contains(header_kind().id));
}

TEST(ObjectKinds, StrayCodesAreUnknownObjectsWithTheirRawValues) {
  // None of these codes belongs to a registered kind, so each maps to the single unknown kind and
  // is named by its decimal number.
  for (uint8_t code : {7, 8, 9, 15, 255}) {
    const ObjectKind& k = object_kind(code);
    EXPECT_EQ(&k, &unknown_kind());
    EXPECT_EQ(k.noun, "object");
    EXPECT_EQ(kind_word(code), std::to_string(code));
  }
  TrackCell stray = cell(9, -7, 1, 2, 3);
  // The unknown kind exposes the four raw 16-bit values with their signs.
  EXPECT_EQ(values_of(unknown_kind().unpack(stray)), (std::vector<int64_t>{-7, 1, 2, 3}));
}

TEST(DescribeCell, SplitsPackedValuesBackIntoTheSourceFields) {
  struct Case {
    TrackCell cell;
    size_t index;
    const char* want;
  };
  // At index 1, a cell reads as the file header whatever its kind, free or signal, while a free
  // cell at index 2 gives no words. A zero d_v is left out of the text, and tempo appears for sx 2
  // even when it is 0, but not for sx 1.
  const Case cases[] = {
      {cell(kSignal, 30, 40, 0, 3), 91, "sx=1 s1=3 s2=4 s3=0 rapp=0 dx=0 d1=0 d2=0 d3=0"},
      {cell(kSignal, 20, 30, 0, 6, 115), 115,
       "sx=2 s1=2 s2=3 s3=0 rapp=0 dx=0 d1=0 d2=0 d3=0 tempo=115"},
      {cell(kSignal, 57, 0, 12, 47), 9, "sx=2 s1=5 s2=0 s3=1 rapp=4 dx=1 d1=7 d2=0 d3=2 tempo=0"},
      {cell(kSlowdownStart, 30, 0, 1), 214, "30 km/h f_tt=1"},
      {cell(kSlowdownEnd, 65, 7, 0), 220, "65 km/h f_tt=0 d_v=7"},
      {cell(kSlowdownWarning, 30), 190, "30 km/h"},
      {cell(kSlowdownWarning, 30, -4), 190, "30 km/h d_v=-4"},
      {cell(kWarningApproach, 3, 3), 187, "marker 3"},
      {cell(kSpeedBoard, 1400, 1500, 1500, 0), 24, "left 70/75/75 right 0/0/0 stripes 0/0"},
      {cell(kSpeedBoard, 2217, 19, 0, 12), 24, "left 110/0/0 right 85/95/0 stripes 1/2"},
      {cell(kStationMark, 27), 2002, "station record 27"},
      {cell(kSpeedPoint, 180), 300, "180 km/h"},
      {cell(kSpeedPointEmpty, 0), 300, ""},
      {cell(kSignboard, 80), 94, "text in record 80"},
      {cell(kMountainPost, 0), 404, ""},
      {cell(kFree, 0), 2, ""},
      {cell(kFree, 5121, 2348), 1, "file mark 5121, check code 2348"},
      {cell(kSignal, 5121, 2348), 1, "file mark 5121, check code 2348"},
      {cell(9, -7, 1, 2, 3), 7, "values -7 1 2 3"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(describe_cell(c.cell, c.index), c.want) << c.want;
  }
}

TEST(DecodeObjects, ListsTheHeaderAndEveryHeldCellWithNamedFields) {
  CellArray cells(6);
  cells[1] = cell(kFree, 5121, 2348);
  cells[3] = cell(kSpeedBoard, 1400, 1500, 1500, 0);
  cells[5] = cell(kMountainPost, 0);
  // Default cells 0, 2 and 4 are not listed, while cell 1 is listed with its own kind, free, and
  // with the header as its content.
  std::vector<DecodedObject> objects = decode_objects(cells);
  ASSERT_EQ(objects.size(), 3u);

  EXPECT_EQ(objects[0].cell, 1u);
  EXPECT_EQ(objects[0].kind->id, "free");
  EXPECT_EQ(objects[0].content, &header_kind());
  EXPECT_EQ(objects[0].sentence, "file mark 5121, check code 2348");

  const DecodedObject& board = objects[1];
  EXPECT_EQ(board.cell, 3u);
  // The values 1400, 1500 and 1500 unpack to left speeds of 70, 75 and 75, which also form the
  // label.
  EXPECT_EQ(board.metre, 150);
  EXPECT_EQ(board.kind->row, ObjectRow::kSpeedBoards);
  EXPECT_EQ(board.label, "70/75/75");
  ASSERT_EQ(board.fields.size(), 8u);
  EXPECT_EQ(board.fields[1].name, "left b");
  EXPECT_EQ(board.fields[1].value, 75);
  EXPECT_EQ(board.fields[1].unit, "km/h");

  EXPECT_EQ(objects[2].kind->id, "mountainPost");
  // A kind with no fields is still listed as an object.
  EXPECT_TRUE(objects[2].fields.empty());
}

}  // namespace
}  // namespace sc
