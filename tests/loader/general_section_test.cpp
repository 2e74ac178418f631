#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "support/load_fixture.h"

namespace sc {
namespace {

// A line source whose general section holds `lines`, then "[curve]" and `records`.
std::string general(const std::vector<std::string>& lines,
                    const std::vector<std::string>& records = {}) {
  std::string text = "[generale]\r\n";
  for (const std::string& l : lines) text += l + "\r\n";
  text += "[curve]\r\n";
  for (const std::string& r : records) text += r + "\r\n";
  return text + "[fine]\r\n";
}

const std::string kLength = "lunghezza percorso, 1000";

struct ErrorCase {
  const char* name;
  std::optional<std::string> line;
  int32_t code;
  bool train_left;  // the train source is still on disk afterwards
};

// Every error of the line half deletes the line source if it was opened; the
// train source is read (and deleted) only after error 15, and deleted unread
// after error 25.
TEST(GeneralSection, ErrorsAndWhatIsLeftOnDisk) {
  const ErrorCase cases[] = {
      {"no line source", std::nullopt, 101, true},
      {"empty line source", "", 102, true},
      {"no [generale] at all", "[curve]\r\npendenza, 0, 5\r\n", 102, true},
      {"[generale] as the very last item", "x\r\n[generale]\r\n", 102, true},
      {"[generale] last, without a line end", "x,[generale]", 102, true},
      {"route length above 1000000", general({"lunghezza percorso, 1000001"}), 1, true},
      {"negative route length", general({"lunghezza percorso, -1"}), 1, true},
      {"repetition start off the grid", general({kLength, "ripetizione segnali 4 codici, 120, 0"}),
       3, true},
      {"repetition end off the grid", general({kLength, "ripetizione segnali 4 codici, 100, 120"}),
       4, true},
      {"repetition without 4 or 9", general({kLength, "ripetizione segnali, 100, 200"}), 5, true},
      {"no route length before a bracketed item", general({"sfondo uno, 5"}), 104, true},
      {"no route length before the end of file", "[generale]\r\nsfondo uno, 5\r\n", 104, true},
      {"[generale] followed by an empty line", "[generale]\r\n\r\n", 104, true},
      {"malformed route length", general({"lunghezza percorso, 10O0"}), 25, false},
      {"a key alone at the end of file is never tested", "[generale]\r\nlunghezza percorso,", 104,
       true},
      {"a value missing at the end of file", "[generale]\r\nsfondo uno due, 1", 25, false},
      {"dash skipping reads past the end", "[generale]\r\n-a\r\n-b\r\n", 25, false},
      {"a record beyond the end", general({kLength}, {"pendenza, 7951, 5"}), 15, false},
  };
  for (const ErrorCase& c : cases) {
    LoadResult r = load_texts(c.line, train_source());
    EXPECT_EQ(r.run.error_code, c.code) << c.name;
    ASSERT_EQ(r.errors.size(), 1u) << c.name;
    EXPECT_EQ(r.errors[0].code, c.code) << c.name;
    EXPECT_EQ(r.errors[0].position.has_value(), c.code == 15) << c.name;
    EXPECT_FALSE(r.line_left) << c.name;
    EXPECT_EQ(r.train_left, c.train_left) << c.name;
  }
}

TEST(GeneralSection, RecordsHoldTheNamesBeforeAnythingIsRead) {
  LoadResult r = load_texts(std::nullopt, train_source());
  EXPECT_EQ(r.state.stations[85].name, "R");
  EXPECT_EQ(r.state.stations[86].name, "S");
}

struct SizeCase {
  int32_t length;
  int32_t cell_upper;
};

TEST(GeneralSection, RouteLengthSizesTheArrays) {
  const SizeCase cases[] = {
      {0, 140},  {24, 140}, {25, 140},      {26, 141},
      {50, 141}, {75, 142}, {100000, 2140}, {1000000, 20140},
  };
  for (const SizeCase& c : cases) {
    LoadResult r = load_texts(line_source(c.length), train_source());
    EXPECT_EQ(r.run.error_code, 0) << c.length;
    EXPECT_EQ(r.state.stations[84].zone_end, c.length);
    EXPECT_EQ(r.state.cell_upper, c.cell_upper) << c.length;
    EXPECT_EQ(r.state.cells.size(), static_cast<size_t>(c.cell_upper) + 1) << c.length;
    EXPECT_EQ(r.state.plan_upper, c.length + 7000) << c.length;
    ASSERT_TRUE(r.state.plan.started());
    EXPECT_EQ(r.state.plan.upper(), c.length + 7000) << c.length;
  }
}

TEST(GeneralSection, WithoutThePlanOnlyTheCellsAreSized) {
  LoadResult r = load_texts(line_source(1000), train_source(), 0);
  EXPECT_EQ(r.run.error_code, 0);
  EXPECT_EQ(r.state.cell_upper, 160);
  EXPECT_FALSE(r.state.plan.started());
}

TEST(GeneralSection, ALaterRouteLengthResizesTheArrays) {
  LoadResult r =
      load_texts(general({"lunghezza percorso, 500", "LUNGHEZZA PERCORSO, 1000"}), train_source());
  EXPECT_EQ(r.run.error_code, 0);
  EXPECT_EQ(r.state.cell_upper, 160);
  EXPECT_EQ(r.state.plan.upper(), 8000);
  EXPECT_EQ(r.state.stations[84].zone_end, 1000);
}

TEST(GeneralSection, BuiltInKeys) {
  LoadResult r = load_texts(general({
                                "lunghezza percorso,    100000",
                                "progressiva chilometrica uno,    0,    100000,    1",
                                "progressiva chilometrica due,    0,    0,    0",
                                "progressiva chilometrica tre,    0,    0,    0",
                                "sfondo uno,    80000",
                                "sfondo due,    65000",
                                "sfondo tre,    1",
                                "ripetizione segnali 4 codici,    0    ,0",
                            }),
                            train_source());
  const StationTable& st = r.state.stations;
  EXPECT_EQ(r.run.error_code, 0);
  EXPECT_EQ(st[84].zone_end, 100000);
  EXPECT_EQ(st[85].zone_start, 80000);
  EXPECT_EQ(st[85].position, 65000);
  EXPECT_EQ(st[85].zone_end, 1);
  EXPECT_EQ(st[86].zone_start, 0);
  EXPECT_EQ(st[86].zone_end, 0);
  EXPECT_EQ(st[86].position, 0);
  // The triples, already ordered.
  EXPECT_EQ(st[81].zone_end, 100100);
  EXPECT_EQ(st[81].position, 1);
  EXPECT_EQ(st[82].zone_end, 0);
  EXPECT_EQ(st[83].zone_end, 0);
}

struct RepetitionCase {
  const char* key;
  int32_t code;
};

TEST(GeneralSection, SignalRepetitionCode) {
  const RepetitionCase cases[] = {
      {"ripetizione segnali 9 codici, 100, 250", 9}, {"ripetizione segnali 4 codici, 100, 250", 4},
      {"ripetizione segnali 9 o 4, 100, 250", 4},    {"ripetizione segnali 9, 100, 0", 0},
      {"ripetizione segnali 4, -50, -100", 4},
  };
  for (const RepetitionCase& c : cases) {
    LoadResult r = load_texts(general({kLength, c.key}), train_source());
    EXPECT_EQ(r.run.error_code, 0) << c.key;
    EXPECT_EQ(r.state.stations[86].position, c.code) << c.key;
  }
  LoadResult r = load_texts(general({kLength, "ripetizione segnali 9, -50, 250"}), train_source());
  EXPECT_EQ(r.state.stations[86].zone_start, -50);
  EXPECT_EQ(r.state.stations[86].zone_end, 250);
}

// What each key line leaves in record 85 ("sfondo": uno, due, tre) and in the
// cell array size (route length): a key matched wrongly would also read the
// numbers of the next line and so shift everything after it.
struct KeyCase {
  const char* name;
  std::vector<std::string> lines;
  int32_t cell_upper;
  int32_t uno, due, tre;
};

TEST(GeneralSection, KeyModesAndIndependentTests) {
  const KeyCase cases[] = {
      {"route length in capitals", {"LUNGHEZZA PERCORSO, 500", "sfondo uno, 1"}, 150, 1, 0, 0},
      {"route length inside a longer item", {"xx Percorso di lunghezza yy, 500"}, 150, 0, 0, 0},
      {"background with a capital is no key",
       {kLength, "Sfondo uno, 1", "sfondo due, 2"},
       160,
       0,
       2,
       0},
      {"background with a capital number word",
       {kLength, "sfondo Uno, 1", "sfondo tre, 3"},
       160,
       0,
       0,
       3},
      {"one item, several keys, table order",
       {kLength, "sfondo tre due uno, 1, 2, 3"},
       160,
       1,
       2,
       3},
      {"route length and background together",
       {"sfondo uno lunghezza percorso, 500, 7"},
       150,
       7,
       0,
       0},
      {"progressive uno reads one triple only",
       {kLength, "progressiva chilometrica uno, 0, 200, 5", "sfondo due, 2"},
       160,
       0,
       2,
       0},
  };
  for (const KeyCase& c : cases) {
    LoadResult r = load_texts(general(c.lines), train_source());
    const StationRecord& bg = r.state.stations[85];
    EXPECT_EQ(r.run.error_code, 0) << c.name;
    EXPECT_EQ(r.state.cell_upper, c.cell_upper) << c.name;
    EXPECT_EQ(bg.zone_start, c.uno) << c.name;
    EXPECT_EQ(bg.position, c.due) << c.name;
    EXPECT_EQ(bg.zone_end, c.tre) << c.name;
  }
}

TEST(GeneralSection, KeysOnlyInsideAndRecordsOnlyOutside) {
  // A key after the general section is passed over with its number; a record
  // line inside it is ignored (the last gradient 30 would fill every cell).
  LoadResult r =
      load_texts(general({kLength, "pendenza, 0, 30"}, {"sfondo uno, 5"}), train_source());
  EXPECT_EQ(r.run.error_code, 0);
  EXPECT_EQ(r.state.stations[85].zone_start, 0);
  EXPECT_EQ(r.state.cells[0].gradient_code, 100);
}

struct SectionEndCase {
  const char* name;
  std::vector<std::string> lines;  // between the route length and "sfondo uno, 7"
  bool ended;                      // the general section ended before "sfondo uno"
};

TEST(GeneralSection, WhereTheSectionEnds) {
  const std::vector<std::string> ten_dashes = {"-1", "-2", "-3", "-4", "-5",
                                               "-6", "-7", "-8", "-9", "-10"};
  auto dashes_then = [&ten_dashes](const char* item) {
    std::vector<std::string> lines = ten_dashes;
    lines.push_back(item);
    return lines;
  };
  const SectionEndCase cases[] = {
      {"a bracketed item", {"[curve]"}, true},
      {"a bracketed item with blanks and text", {"  x ] y [ z"}, true},
      {"only an opening bracket", {"[curve"}, false},
      {"a bracketed item with a dash is skipped", {"[cur-ve]"}, false},
      {"a bracketed dash item after ten dashes, leading dash", dashes_then("-[x]"), false},
      {"a bracketed dash item after ten dashes, dash inside", dashes_then("[x-y]"), true},
  };
  for (const SectionEndCase& c : cases) {
    std::vector<std::string> lines = {kLength};
    lines.insert(lines.end(), c.lines.begin(), c.lines.end());
    lines.push_back("sfondo uno, 7");
    LoadResult r = load_texts(general(lines), train_source());
    EXPECT_EQ(r.run.error_code, 0) << c.name;
    EXPECT_EQ(r.state.stations[85].zone_start, c.ended ? 0 : 7) << c.name;
  }
}

TEST(GeneralSection, TenDashItemsInARowAreSkipped) {
  // The route length key itself holds a dash: it is tested only when it is
  // the tenth item skipped, otherwise the skipping takes its number as well.
  for (int dashes = 0; dashes <= 11; ++dashes) {
    std::vector<std::string> lines;
    for (int i = 0; i < dashes; ++i) lines.push_back("-" + std::to_string(i));
    lines.push_back("lunghezza-percorso, 500");
    LoadResult r = load_texts(general(lines), train_source());
    EXPECT_EQ(r.run.error_code, dashes == 10 ? 0 : 104) << dashes << " dashes";
  }
}

TEST(RecordSection, TwoDashItemsInARowAreSkipped) {
  // The gradient keyword holds a dash: it is handled only when it is the
  // second item skipped (or the fifth: the third dash item is tested).
  for (int dashes = 0; dashes <= 5; ++dashes) {
    std::vector<std::string> records;
    for (int i = 0; i < dashes; ++i) records.push_back("-" + std::to_string(i));
    records.push_back("pendenza-x, 100, 30");
    LoadResult r = load_texts(general({kLength}, records), train_source());
    ASSERT_EQ(r.run.error_code, 0) << dashes;
    bool handled = dashes == 2 || dashes == 5;
    EXPECT_EQ(r.state.cells[2].gradient_code, handled ? 130 : 100) << dashes << " dashes";
  }
}

TEST(RecordSection, AnItemOfSeveralKindsRunsEachHandlerInOrder) {
  LoadResult r =
      load_texts(general({kLength}, {"montagna pendenza, 100, 5, 0, 500, 1"}), train_source());
  ASSERT_EQ(r.run.error_code, 0);
  EXPECT_EQ(r.state.cells[1].gradient_code, 100);
  EXPECT_EQ(r.state.cells[2].gradient_code, 105);
  EXPECT_EQ(r.state.cells[9].scenery_code, 1);
  EXPECT_EQ(r.state.cells[10].scenery_code, 0);
}

struct EndOfFileCase {
  const char* name;
  std::string line;
  int32_t code;
  int signboards;  // texts stored
};

TEST(RecordSection, TheLastItemOfTheFile) {
  const std::string head = "[generale]\r\n" + kLength + "\r\n[curve]\r\n";
  const EndOfFileCase cases[] = {
      {"a keyword alone at the end is never tested", head + "cartello_indicatore", 0, 0},
      {"with a line end after it", head + "cartello_indicatore  \r\n", 0, 0},
      {"an empty item after it is read", head + "cartello_indicatore, \r\n", 25, 0},
      {"values that end the file are used", head + "cartello_indicatore, 1000, T", 0, 1},
      {"a dash item ending the file stops the section", head + "-a,cartello_indicatore", 0, 0},
      {"a value missing at the end", head + "cartello_indicatore, 1000", 25, 0},
      {"a general section ending at the end of the file",
       "[generale]\r\n" + kLength + "\r\ncartello_indicatore, 1000, T", 0, 0},
  };
  for (const EndOfFileCase& c : cases) {
    LoadResult r = load_texts(c.line, train_source());
    EXPECT_EQ(r.run.error_code, c.code) << c.name;
    EXPECT_EQ(r.state.stations[80].name, c.signboards == 1 ? "T" : "") << c.name;
    EXPECT_FALSE(r.line_left) << c.name;
  }
}

TEST(GeneralSection, ErrorsNameTheSourceLine) {
  LoadResult r = load_texts(general({kLength, "sfondo uno, 1", "ripetizione segnali 4, 0", "  25"}),
                            train_source());
  EXPECT_EQ(r.run.error_code, 4);
  ASSERT_EQ(r.errors.size(), 1u);
  EXPECT_EQ(r.errors[0].file, "line.txt");
  EXPECT_EQ(r.errors[0].line, 5);

  r = load_texts(std::nullopt, train_source());
  ASSERT_EQ(r.errors.size(), 1u);
  EXPECT_EQ(r.errors[0].file, "line.txt");
}

TEST(GeneralSection, PartlyReadKeyKeepsTheValuesBeforeTheFailure) {
  LoadResult r = load_texts(general({kLength, "ripetizione segnali 4, 100, x"}), train_source());
  EXPECT_EQ(r.run.error_code, 25);
  EXPECT_EQ(r.state.stations[86].zone_start, 100);
  EXPECT_EQ(r.state.stations[86].zone_end, 0);

  r = load_texts(general({kLength, "progressiva chilometrica due, 7, 8, 1.5"}), train_source());
  EXPECT_EQ(r.run.error_code, 25);
  EXPECT_EQ(r.state.stations[82].zone_start, 7);
  EXPECT_EQ(r.state.stations[82].zone_end, 8);
  EXPECT_EQ(r.state.stations[82].position, 0);
}

TEST(GeneralSection, SearchIgnoresEverythingBeforeTheSection) {
  LoadResult r = load_texts("sfondo uno, 9\r\nlunghezza percorso, 5\r\nx [GENERALE] y\r\n" +
                                std::string("lunghezza percorso, 1000\r\n[fine]\r\n"),
                            train_source());
  EXPECT_EQ(r.run.error_code, 0);
  EXPECT_EQ(r.state.cell_upper, 160);
  EXPECT_EQ(r.state.stations[85].zone_start, 0);
}

}  // namespace
}  // namespace sc
