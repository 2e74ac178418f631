// Warnings for input the loader passes over: one small fixture each, the
// exact place and text, and none for what the loader reads as meant.
#include "loader/record_checks.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "content/content.h"
#include "driver/write_table.h"
#include "support/load_fixture.h"

namespace sc {
namespace {

struct WarningCase {
  const char* name;
  std::string line;
  std::string train;
  const char* file;
  int line_number;
  int column;
  const char* warning;  // -W name
  const char* text;
  size_t count = 1;  // warnings in all; the row's is the last
};

// A record that keeps a train file from being hollow.
const std::string kSpeed = "velocita, 0, 70";
const std::string kStationValues = ", 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, N";

std::vector<WarningCase> warning_cases() {
  return {
      {"misspelt line record", line_source(10000, {"pendnza, 100, 5"}), train_source(), "line.txt",
       4, 1, kWarnUnknownRecord,
       "\"pendnza\" opens no record of the line file; its line is passed over; did you mean "
       "\"pendenza\"?"},
      {"misspelt curve", line_source(10000, {"curvx6, 100, 200"}), train_source(), "line.txt", 4, 1,
       kWarnUnknownRecord,
       "\"curvx6\" opens no record of the line file; its line is passed over; did you mean "
       "\"curvad6\"?"},
      {"two letters short of a long keyword", line_source(10000),
       train_source({"percentuale masa frenat, 80", kSpeed}), "train.txt", 2, 1, kWarnUnknownRecord,
       "\"percentuale masa frenat\" opens no record of the train file; its line is passed over; "
       "did you mean \"percentuale massa frenata\"?"},
      {"a line record in the train file", line_source(10000),
       train_source({"pendenza, 0, 5", kSpeed}), "train.txt", 2, 1, kWarnUnknownRecord,
       "\"pendenza\" opens no record of the train file; its line is passed over; it is a record "
       "of the line file"},
      {"a record inside the general section",
       "[generale]\r\nlunghezza percorso, 10000\r\npendenza, 0, 5\r\n[fine]\r\n", train_source(),
       "line.txt", 3, 1, kWarnUnknownRecord,
       "\"pendenza\" opens no record of the line file's general section; its line is passed "
       "over; it is a record of the line file"},
      {"no keyword at all", line_source(10000), train_source({"  segnali vari, 1", kSpeed}),
       "train.txt", 2, 3, kWarnUnknownRecord,
       "\"segnali vari\" opens no record of the train file; its line is passed over"},
      {"values left over", line_source(10000, {"pendenza, 0, 5, 7, 9"}), train_source(), "line.txt",
       4, 17, kWarnExtraItems,
       "2 items left over after the gradient record; they are read as records of their own"},
      // The loop reads a quoted text as one item, its comma included.
      {"a quoted text left over", line_source(10000, {"pendenza, 0, 5, \"x, y\", 9"}),
       train_source(), "line.txt", 4, 17, kWarnExtraItems,
       "2 items left over after the gradient record; they are read as records of their own"},
      {"values missing", line_source(10000), train_source({"velocita, 100", "", "aderenza, 0, 9"}),
       "train.txt", 2, 14, kWarnMissingItems,
       "the speed record has 1 of its 2 values on its line; missing: speed; it is taken from "
       "line 3"},
      {"a name cut at its comma", line_source(10000),
       train_source({"stazione, 1000, 12, 600" + kStationValues + ", ALPI"}), "train.txt", 2, 68,
       kWarnExtraItems,
       "1 item left over after the station record; it is read as a record of its own; a text "
       "with a comma is written in double quotes: \"N, ALPI\""},
      {"a timetable going back", line_source(10000),
       train_source({"stazione, 1000, 12, 600, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 7, 56, 0, A",
                     "stazione, 2000, 12, 600, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 7, 44, 0, B"}),
       "train.txt", 3, 56, kWarnTimetableOrder,
       "the station's time 07:44:00 is earlier than the time 07:56:00 of the timed station "
       "before it; stored as written"},
      {"UTF-8 for a letter Windows-1252 lacks",
       line_source(10000, {"cartello_indicatore, 1000, \"\xC5\x81\""}), train_source(), "line.txt",
       4, 29, kWarnUtf8,
       "the text holds the UTF-8 sequence \"\xC5\x81\"; sources are Windows-1252, one byte per "
       "character, so it is stored as the 2 characters \"\xC3\x85\\x81\"; Windows-1252 has no such "
       "character, so no source can hold it"},
      {"no [generale] in the train file", line_source(10000), "numero vetture, 3\r\n", "train.txt",
       1, 1, kWarnMissingGeneral,
       "the train file has no [generale] item; nothing in it is read: the scenario has no "
       "station, no signal, and line speed and adhesion 0 everywhere"},
      {"records before [generale] in the train file", line_source(10000),
       "velocita, 0, 70\r\n[generale]\r\n" + kSpeed + "\r\n", "train.txt", 1, 1, kWarnBeforeGeneral,
       "everything before the [generale] item is passed over"},
      {"every line of the train file passed over", line_source(10000),
       "[generale]\r\nvelcita, 0, 70\r\n", "train.txt", 1, 1, kWarnNoTrainRecords,
       "the train file gives no record the loader reads, only lines it passes over: the scenario "
       "has no station, no signal, and line speed and adhesion 0 everywhere",
       2},
      {"a key before [generale] in the line file", "  sfondo uno, 9\r\n" + line_source(10000),
       train_source(), "line.txt", 1, 3, kWarnBeforeGeneral,
       "everything before the [generale] item is passed over"},
      {"UTF-8 in a station name", line_source(10000),
       train_source({"stazione, 1000, 12, 600, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "
                     "CITT\xC3\x80 ALTA"}),
       "train.txt", 2, 69, kWarnUtf8,
       "the text holds the UTF-8 sequence \"\xC3\x80\"; sources are Windows-1252, one byte per "
       "character, so it is stored as the 2 characters \"\xC3\x83\xE2\x82\xAC\""},
      {"UTF-8 in a signboard", line_source(10000, {"cartello_indicatore, 1000, \"\xE2\x82\xAC\""}),
       train_source(), "line.txt", 4, 29, kWarnUtf8,
       "the text holds the UTF-8 sequence \"\xE2\x82\xAC\"; sources are Windows-1252, one byte "
       "per character, so it is stored as the 3 characters \"\xC3\xA2\xE2\x80\x9A\xC2\xAC\""},
      {"gradient going back",
       line_source(10000, {"pendenza, 0, 5", "pendenza, 2000, 3", "pendenza, 1000, 7"}),
       train_source(), "line.txt", 6, 11, kWarnOutOfOrder,
       "gradient at 1000 m does not come after the previous one; it takes effect from cell 41 on"},
      {"curve going back", line_source(10000, {"curvad6, 1000, 500", "curvas6, 1200, 100"}),
       train_source(), "line.txt", 5, 10, kWarnOutOfOrder,
       "curve at 1200 m begins before the end of the previous one (1500 m); it is drawn from "
       "there on"},
      {"speed going back", line_source(10000),
       train_source({"velocita, 0, 70", "velocita, 3000, 60", "velocita, 2000, 50"}), "train.txt",
       4, 11, kWarnOutOfOrder,
       "speed point at 2000 m does not come after the previous one; it takes effect from cell 61 "
       "on"},
      {"adhesion at the same place", line_source(10000),
       train_source({"aderenza, 0, 100", "aderenza, 1000, 90", "aderenza, 1000, 80"}), "train.txt",
       4, 11, kWarnOutOfOrder,
       "adhesion point at 1000 m does not come after the previous one; it takes effect from cell "
       "21 on"},
      {"station going back", line_source(10000),
       train_source({"stazione, 3000, 12, 600" + kStationValues,
                     "stazione, 1000, 12, 600" + kStationValues}),
       "train.txt", 3, 11, kWarnOutOfOrder,
       "station at 1000 m comes before the previous station at 3000 m; stations must be listed in "
       "route order"},
      {"signal near the start", line_source(10000),
       train_source({"segnale, 200, 1, 3, 4, 0, 0, 0, 0, 0, 0, 0"}), "train.txt", 2, 10,
       kWarnOutsideCells,
       "2 of the signal's 4 approach codes would lie before the start of the line and are left "
       "out"},
      {"station near the start", line_source(10000),
       train_source({"stazione, 100, 12, 200" + kStationValues}), "train.txt", 2, 11,
       kWarnOutsideCells,
       "3 of the station's 4 approach codes would lie in the first two cells and are left out"},
      {"gradient byte wraps", line_source(10000, {"pendenza, 0, -101"}), train_source(), "line.txt",
       4, 14, kWarnGradientWrap,
       "gradient -101 is outside -100 to 155; its stored byte wraps to 255, read as 155"},
  };
}

TEST(RecordChecks, EachWarningAtItsItem) {
  for (const WarningCase& c : warning_cases()) {
    LoadResult r = load_texts(c.line, c.train);
    ASSERT_EQ(r.warnings.size(), c.count) << c.name;
    const Warning& w = r.warnings.back();
    EXPECT_EQ(w.name, c.warning) << c.name;
    EXPECT_EQ(w.file, c.file) << c.name;
    EXPECT_EQ(w.line, c.line_number) << c.name;
    EXPECT_EQ(w.column, c.column) << c.name;
    EXPECT_EQ(w.text, c.text) << c.name;
  }
}

// What the loader reads as meant gives no warning.
TEST(RecordChecks, NoWarningForWhatIsMeant) {
  struct Case {
    const char* name;
    std::string line;
    std::string train;
  };
  const Case cases[] = {
      {"a heading and a dash line before [generale]",
       "--- linea ---\r\n[intestazione]\r\n" + line_source(10000), train_source()},
      {"headings, blank lines and dash lines",
       line_source(10000, {"", "--- pendenze ---", "[pendenze]", "pendenza, 0, 5"}),
       train_source({"", "-- treno --", "velocita, 0, 70"})},
      {"empty values and a trailing comma",
       line_source(10000, {"indicatori_vmax, 1000, 70, , , 0, , , , 0", "pendenza, 0, 5,"}),
       train_source()},
      {"a quoted text with commas and a line end",
       line_source(10000, {"cartello_indicatore, 1000, \"GALLERIA, \r\nLUNGA\""}), train_source()},
      {"blank-separated clock values", line_source(10000), train_source({"orologio, 14 53 30 "})},
      {"curves without the plan are skipped on purpose", line_source(10000, {"curvad6, 100, 200"}),
       train_source()},
      {"a timetable past midnight", line_source(10000),
       train_source({"stazione, 1000, 12, 600, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 23, 50, 0, A",
                     "stazione, 2000, 12, 600, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 10, 0, B",
                     "stazione, 3000, 12, 600, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, C"})},
      {"Windows-1252 letters", line_source(10000),
       train_source({"stazione, 1000, 12, 600, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, CITT\xC0"})},
  };
  for (const Case& c : cases) {
    LoadResult r = load_texts(c.line, c.train, std::string(c.name).starts_with("curves") ? 0 : 1);
    EXPECT_TRUE(r.warnings.empty())
        << c.name << ": " << (r.warnings.empty() ? "" : r.warnings[0].text);
    EXPECT_EQ(r.run.error_code, 0) << c.name;
  }
}

TEST(RecordChecks, TheBuiltInSourcesGiveNoWarning) {
  for (int32_t plan : {1, 0}) {
    LoadResult r =
        load_texts(render_table(line_source_table()), render_table(train_source_table()), plan);
    EXPECT_TRUE(r.warnings.empty()) << r.warnings.size() << " warnings, plan " << plan;
    EXPECT_TRUE(r.errors.empty());
  }
}

TEST(RecordChecks, AnUnknownLineIsReportedOnce) {
  LoadResult r = load_texts(line_source(10000, {"pendnza, 100, 5, curvx, 7"}), train_source());
  ASSERT_EQ(r.warnings.size(), 1u);
  EXPECT_EQ(r.warnings[0].column, 1);
}

TEST(RecordChecks, FindsWholeUtf8SequencesOnly) {
  EXPECT_EQ(find_utf8_sequence("CITTA'"), std::string_view::npos);
  EXPECT_EQ(find_utf8_sequence("CITT\xC0"), std::string_view::npos);   // a lone lead byte
  EXPECT_EQ(find_utf8_sequence("\xC3\xC3"), std::string_view::npos);   // no continuation
  EXPECT_EQ(find_utf8_sequence("x\xE2\x82"), std::string_view::npos);  // cut short
  EXPECT_EQ(find_utf8_sequence("ab\xC3\xA8"), 2u);
  EXPECT_EQ(find_utf8_sequence("\xF0\x9F\x9A\x86"), 0u);
}

}  // namespace
}  // namespace sc
