#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/load_fixture.h"

namespace sc {
namespace {

struct CellExpect {
  int32_t cell;
  int scenery;
  int kind;
};

struct SpanCase {
  const char* name;
  std::vector<std::string> lines;
  std::vector<CellExpect> cells;
};

TEST(Mountains, SpansKindsAndPosts) {
  const SpanCase cases[] = {
      {"a span 50 m after the previous takes kind 3",
       {"montagna,   34900,  34950,  2", "montagna,   35000,  35150,  1"},
       {{697, 0, 0}, {698, 2, 0}, {699, 0, 0}, {700, 3, 0}, {702, 3, 0}, {703, 0, 0}}},
      {"a span 250 m after keeps its kind",
       {"montagna,   4700,  4900,  1", "montagna,   5150,  5700,  1"},
       {{93, 0, 0}, {94, 1, 0}, {97, 1, 0}, {98, 0, 0}, {103, 1, 0}, {113, 1, 0}, {114, 0, 0}}},
      {"150 m is still joined",
       {"montagna, 1000, 1200, 1", "montagna, 1350, 1500, 2"},
       {{27, 3, 0}, {29, 3, 0}}},
      {"151 m is not",
       {"montagna, 1000, 1200, 1", "montagna, 1351, 1500, 2"},
       {{27, 2, 0}, {29, 2, 0}}},
      {"starting before the previous end is joined",
       {"montagna, 1000, 2000, 1", "montagna, 1500, 1700, 2"},
       {{29, 1, 0}, {30, 3, 0}}},
      {"a joined posted span keeps its posts",
       {"montagna, 1000, 1200, 1", "montagna, 1300, 1700, 12"},
       {{26, 3, 0}, {28, 3, 0}, {29, 3, 11}, {33, 3, 11}, {34, 0, 0}}},
      {"an empty span covers nothing but still counts as the previous",
       {"montagna, 1000, 1000, 1", "montagna, 1100, 1300, 2"},
       {{19, 0, 0}, {20, 0, 0}, {21, 0, 0}, {22, 3, 0}, {25, 3, 0}}},
      {"a single cell", {"montagna,   26500,  26550,  1"}, {{529, 0, 0}, {530, 1, 0}, {531, 0, 0}}},
      {"kind 11: posts on the fourth cell",
       {"montagna,   20050,  20400,  11"},
       {{400, 0, 0},
        {401, 1, 0},
        {403, 1, 0},
        {404, 1, 11},
        {405, 1, 0},
        {407, 1, 0},
        {408, 0, 0}}},
      {"kind 12 over eight cells",
       {"montagna, 1000, 1400, 12"},
       {{20, 2, 0}, {22, 2, 0}, {23, 2, 11}, {24, 2, 0}, {27, 2, 11}, {28, 0, 0}}},
      {"kind 10 has no posts", {"montagna, 1000, 1400, 10"}, {{23, 10, 0}, {27, 10, 0}}},
      {"posts never replace an object; boards replace posts",
       {"cartello_indicatore, 1100, T", "montagna, 1000, 1400, 12",
        "indicatori_vmax, 1300, 0, 0, 0, 0, 0, 0, 0, 0"},
       {{23, 2, 14}, {27, 2, 6}}},
      {"a later span overwrites an earlier one",
       {"montagna, 1000, 3000, 1", "montagna, 100, 200, 2", "montagna, 1500, 1600, 4"},
       {{29, 1, 0}, {30, 4, 0}, {31, 4, 0}, {32, 1, 0}}},
      {"the scenery keeps the low byte",
       {"montagna, 1000, 1100, 300", "montagna, 2000, 2100, -5"},
       {{20, 34, 0}, {21, 34, 0}, {40, 251, 0}}},
  };
  for (const SpanCase& c : cases) {
    LoadResult r = load_texts(line_source(40000, c.lines), train_source());
    ASSERT_EQ(r.run.error_code, 0) << c.name;
    for (const CellExpect& e : c.cells) {
      const TrackCell& cell = r.state.cells[static_cast<size_t>(e.cell)];
      EXPECT_EQ(cell.scenery_code, e.scenery) << c.name << ", cell " << e.cell;
      EXPECT_EQ(cell.kind, e.kind) << c.name << ", cell " << e.cell;
    }
  }
}

TEST(Mountains, SpansAreKeptInFileOrder) {
  LoadResult r = load_texts(
      line_source(40000, {"montagna, 1000, 2000, 11", "montagna, 500, 600, 1"}), train_source());
  ASSERT_EQ(r.run.error_code, 0);
  EXPECT_EQ(r.state.mountain_count, 2);
  EXPECT_EQ(r.state.mountain_starts[1], 1000);
  EXPECT_EQ(r.state.mountain_ends[1], 2000);
  EXPECT_EQ(r.state.mountain_starts[2], 500);
  EXPECT_EQ(r.state.mountain_ends[2], 600);
}

struct PackCase {
  int32_t left;
  int32_t right;
  int16_t packed;
};

TEST(Boards, BuiltInBoardAndPacking) {
  LoadResult r =
      load_texts(line_source(10000, {"indicatori_vmax,  1150,  70,  75,  75,  0,  ,  ,  ,  0"}),
                 train_source());
  ASSERT_EQ(r.run.error_code, 0);
  const TrackCell& board = r.state.cells[24];
  EXPECT_EQ(board.kind, 6);
  EXPECT_EQ(board.value_a, 1400);
  EXPECT_EQ(board.value_b, 1500);
  EXPECT_EQ(board.value_c, 1500);
  EXPECT_EQ(board.value_d, 0);

  const PackCase cases[] = {
      {0, 12, 2},       {0, 13, 3},        {0, -13, -3},         {1, 7, 21},
      {100, 100, 2020}, {1638, 35, 32767}, {-1638, -40, -32768}, {-5, 12, -98},
  };
  for (const PackCase& c : cases) {
    std::string line = "indicatori_vmax, 1000, " + std::to_string(c.left) + ", 0, 0, 0, " +
                       std::to_string(c.right) + ", 0, 0, 0";
    r = load_texts(line_source(10000, {line}), train_source());
    ASSERT_EQ(r.run.error_code, 0) << line;
    EXPECT_EQ(r.state.cells[21].value_a, c.packed) << line;
  }
}

struct StripeCase {
  int32_t left;
  int32_t right;
  int16_t packed;
};

TEST(Boards, StripesWrapIn16Bits) {
  const StripeCase cases[] = {
      {1, 2, 12}, {3276, 8, -32768}, {32767, 0, -10}, {-32768, -1, -1}, {0, -7, -7},
  };
  for (const StripeCase& c : cases) {
    std::string line = "indicatori_vmax, 1000, 0, 0, 0, " + std::to_string(c.left) + ", 0, 0, 0, " +
                       std::to_string(c.right);
    LoadResult r = load_texts(line_source(10000, {line}), train_source());
    ASSERT_EQ(r.run.error_code, 0) << line;
    EXPECT_EQ(r.state.cells[21].value_d, c.packed) << line;
  }
}

TEST(Boards, RunTimeFailuresKeepWhatWasStoredBefore) {
  const char* cases[] = {
      "indicatori_vmax, 1000, 70, 1639, 0, 0, 0, 0, 0, 0",
      "indicatori_vmax, 1000, 70, 1638, 0, 0, 0, 40, 0, 0",
      "indicatori_vmax, 1000, 70, 200000000, 0, 0, 0, 0, 0, 0",
  };
  for (const char* line : cases) {
    LoadResult r = load_texts(line_source(10000, {line}), train_source());
    EXPECT_EQ(r.run.error_code, 25) << line;
    EXPECT_FALSE(r.line_left) << line;
    EXPECT_FALSE(r.train_left) << line;
    const TrackCell& board = r.state.cells[21];
    EXPECT_EQ(board.kind, 6) << line;
    EXPECT_EQ(board.value_a, 1400) << line;
    EXPECT_EQ(board.value_b, 0) << line;
  }
  // Stripe values are 16-bit: a wider one, like a missing value, fails before
  // anything is stored.
  const char* stripes[] = {
      "indicatori_vmax, 1000, 70, 0, 0, 32768, 0, 0, 0, 0",
      "indicatori_vmax, 1000, 70, 0, 0, 0, 0, 0, 0, -32769",
      "indicatori_vmax, 1000, 70, 0, 0, 0, 0, 0, 0",
  };
  for (const char* line : stripes) {
    LoadResult r = load_texts(line_source(10000, {line}), train_source());
    EXPECT_EQ(r.run.error_code, 25) << line;
    EXPECT_EQ(r.state.cells[21].kind, 0) << line;
  }
}

TEST(Signboards, TextsFillRecordsDownwardFrom80) {
  LoadResult r = load_texts(
      line_source(10000,
                  {"cartello_indicatore,  4650,  (GALERIA ARTIF.  )(Mt.140 Km.95+278)",
                   "INDICATORE CARTELLO, 5000, \"A, B-C\"",
                   "cartello_indicatore, 6000, first, second", "cartello_indicatore, -75, \"\"",
                   "cartello_indicatore, 75, half", "cartello_indicatore, 125, half"}),
      train_source());
  ASSERT_EQ(r.run.error_code, 0);
  const CompilerState& s = r.state;
  EXPECT_EQ(s.cells[94].kind, 14);
  EXPECT_EQ(s.cells[94].value_a, 80);
  EXPECT_EQ(s.stations[80].name, "(GALERIA ARTIF.  )(Mt.140 Km.95+278)");
  EXPECT_EQ(s.cells[101].value_a, 79);
  EXPECT_EQ(s.stations[79].name, "A, B-C");
  EXPECT_EQ(s.cells[121].value_a, 78);
  EXPECT_EQ(s.stations[78].name, "first");
  EXPECT_EQ(s.cells[0].kind, 14);
  EXPECT_EQ(s.cells[0].value_a, 77);
  EXPECT_EQ(s.stations[77].name, "");
  // Halves round to the even cell: 2.5 to 2, 3.5 to 4.
  EXPECT_EQ(s.cells[2].value_a, 76);
  EXPECT_EQ(s.cells[3].kind, 0);
  EXPECT_EQ(s.cells[4].value_a, 75);
  EXPECT_EQ(s.stations[74].name, "");
}

TEST(Signboards, EightyOneFitTheEightySecondIsRefused) {
  std::vector<std::string> lines;
  for (int i = 0; i < 82; ++i) {
    lines.push_back("cartello_indicatore, " + std::to_string(100 * i) + ", T" + std::to_string(i));
  }
  LoadResult r = load_texts(line_source(10000, lines), train_source());
  EXPECT_EQ(r.run.error_code, 27);
  EXPECT_EQ(r.run.error_position, 8100);
  EXPECT_EQ(r.state.stations[0].name, "T80");
  EXPECT_EQ(r.state.cells[161].kind, 14);
  EXPECT_EQ(r.state.cells[163].kind, 0);
  EXPECT_FALSE(r.line_left);
  EXPECT_TRUE(r.train_left);
}

struct PlacementErrorCase {
  const char* name;
  std::vector<std::string> lines;
  int32_t code;
  int32_t position;
};

// Errors that end the line file (15: the train source is still read) or the
// whole loader (the train source stays unread). The line after the one in
// error ("montagna, 0, 500, 1") is never read.
TEST(LinePlacement, Errors) {
  std::vector<std::string> eighty_mountains;
  for (int i = 0; i < 80; ++i) {
    eighty_mountains.push_back("montagna, " + std::to_string(1000 + 50 * i) + ", " +
                               std::to_string(1000 + 50 * i) + ", 1");
  }
  auto plus = [](std::vector<std::string> lines, const char* line) {
    lines.push_back(line);
    return lines;
  };
  std::vector<std::string> eighty_one_signboards;
  for (int i = 0; i < 81; ++i) {
    eighty_one_signboards.push_back("cartello_indicatore, " + std::to_string(50 * i) + ", T");
  }
  // Route 0: cellUpper 140, positions up to 6900.
  const PlacementErrorCase cases[] = {
      {"mountain start beyond the cells", {"montagna, 6901, 6950, 1"}, 15, 6901},
      {"mountain first cell below 0", {"montagna, -26, 500, 1"}, 15, -26},
      {"mountain last cell beyond the array", {"montagna, 100, 7076, 1"}, 15, 100},
      {"81st mountain", plus(eighty_mountains, "montagna, 6000, 6100, 1"), 26, 6000},
      {"81st mountain, beyond the cells", plus(eighty_mountains, "montagna, 6901, 6950, 1"), 15,
       6901},
      {"board beyond the cells", {"indicatori_vmax, 6901, 0, 0, 0, 0, 0, 0, 0, 0"}, 15, 6901},
      {"board on a negative cell", {"indicatori_vmax, -76, 0, 0, 0, 0, 0, 0, 0, 0"}, 15, -76},
      {"board on a board",
       {"indicatori_vmax, 1000, 70, 0, 0, 0, 0, 0, 0, 0",
        "indicatori_vmax, 1010, 80, 0, 0, 0, 0, 0, 0, 0"},
       21,
       1010},
      {"board on a signboard",
       {"cartello_indicatore, 1000, T", "indicatori_vmax, 990, 80, 0, 0, 0, 0, 0, 0, 0"},
       21,
       990},
      {"signboard beyond the cells", {"cartello_indicatore, 6901, T"}, 15, 6901},
      {"signboard on a negative cell", {"cartello_indicatore, -76, T"}, 15, -76},
      {"signboard on a signboard",
       {"cartello_indicatore, 1000, T", "cartello_indicatore, 1000, U"},
       6,
       1000},
      {"signboard on a board",
       {"indicatori_vmax, 1000, 70, 0, 0, 0, 0, 0, 0, 0", "cartello_indicatore, 1024, U"},
       6,
       1024},
      {"82nd signboard", plus(eighty_one_signboards, "cartello_indicatore, 6850, U"), 27, 6850},
      {"82nd signboard on a taken cell", plus(eighty_one_signboards, "cartello_indicatore, 0, U"),
       27, 0},
      {"82nd signboard beyond the cells",
       plus(eighty_one_signboards, "cartello_indicatore, 6901, U"), 15, 6901},
  };
  for (const PlacementErrorCase& c : cases) {
    std::vector<std::string> lines = c.lines;
    lines.push_back("montagna, 0, 500, 1");
    LoadResult r = load_texts(line_source(0, lines), train_source({"vetture, 9"}));
    EXPECT_EQ(r.run.error_code, c.code) << c.name;
    EXPECT_EQ(r.run.error_position, c.position) << c.name;
    ASSERT_EQ(r.errors.size(), 1u) << c.name;
    EXPECT_EQ(r.errors[0].position, c.position) << c.name;
    EXPECT_FALSE(r.line_left) << c.name;
    EXPECT_EQ(r.state.cells[0].scenery_code, 0) << c.name;
    bool file_ended = c.code == 15;
    EXPECT_EQ(r.train_left, !file_ended) << c.name;
    EXPECT_EQ(r.state.stations[84].position, file_ended ? 9 : 0) << c.name;
    EXPECT_EQ(r.state.cells[0].gradient_code, file_ended ? 100 : 0) << c.name;
  }
}

TEST(LinePlacement, RefusedObjectsChangeNothing) {
  LoadResult r = load_texts(line_source(10000, {"indicatori_vmax, 1000, 70, 0, 0, 0, 0, 0, 0, 0",
                                                "indicatori_vmax, 1000, 80, 0, 0, 0, 0, 0, 0, 0"}),
                            train_source());
  EXPECT_EQ(r.run.error_code, 21);
  EXPECT_EQ(r.state.cells[21].value_a, 1400);

  r = load_texts(
      line_source(10000, {"cartello_indicatore, 1000, T", "cartello_indicatore, 1000, U"}),
      train_source());
  EXPECT_EQ(r.run.error_code, 6);
  EXPECT_EQ(r.state.cells[21].value_a, 80);
  EXPECT_EQ(r.state.stations[80].name, "T");
  EXPECT_EQ(r.state.stations[79].name, "");

  // A mountain span may end on the last cell; one cell more is refused.
  r = load_texts(line_source(0, {"montagna, -25, 7075, 1"}), train_source());
  EXPECT_EQ(r.run.error_code, 0);
  EXPECT_EQ(r.state.cells[0].scenery_code, 1);
  EXPECT_EQ(r.state.cells[140].scenery_code, 1);
}

TEST(LinePlacement, UnclosedSignboardTextStoresNothing) {
  LoadResult r = load_texts(line_source(10000, {"cartello_indicatore, 1000, \"T"}), train_source());
  EXPECT_EQ(r.run.error_code, 25);
  EXPECT_EQ(r.state.cells[21].kind, 0);
  EXPECT_EQ(r.state.stations[80].name, "");
  EXPECT_FALSE(r.line_left);
  EXPECT_FALSE(r.train_left);
}

}  // namespace
}  // namespace sc
