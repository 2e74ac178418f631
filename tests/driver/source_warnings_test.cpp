// What the compiler says about input it accepts but an author would not
// mean, and where: one small fixture per row, the exact text, line and
// column of the diagnostic the row is about (and of its note).
#include <gtest/gtest.h>

#include "driver/compile.h"
#include "driver/shown_error.h"
#include "support/load_fixture.h"

namespace sc {
namespace {

// A diagnostic as the tests compare it: "warning", "error" or "fatal", the
// warning name or "E<code>", and where.
struct Said {
  std::string severity;
  std::string name;
  std::string file;
  int line = 0;
  int column = 0;
  std::string text;
  std::string note;  // "FILE:LINE:COL: TEXT" of the first note, or ""
};

std::string note_of(const std::vector<Note>& notes) {
  if (notes.empty()) return "";
  const Note& n = notes[0];
  return n.at.file + ":" + std::to_string(n.at.line) + ":" + std::to_string(n.at.column) + ": " +
         n.text;
}

// Everything a compile of the two texts says, in order.
std::vector<Said> compile_texts(const std::string& line, const std::string& train) {
  std::vector<Said> said;
  CompilerState state;
  state.route_name = "R";
  state.scenario_code = "S";
  CompileRun run;
  run.on_error = [&said](const RecordedError& e) {
    said.push_back({"error", "E" + std::to_string(e.code), e.file, e.line, e.column, e.detail,
                    note_of(e.notes)});
  };
  run.on_warning = [&said](const Warning& w) {
    said.push_back({"warning", w.name, w.file, w.line, w.column, w.text, note_of(w.notes)});
  };
  run.on_fatal = [&said](const RecordedError& e) {
    said.push_back({"fatal", "E" + std::to_string(e.code), e.file, e.line, e.column, e.detail, ""});
  };
  MemorySourceFiles sources(line, train);
  try {
    compile_scenario(state, run, true, sources);
  } catch (const RunStopped&) {
  }
  return said;
}

std::string show(const std::vector<Said>& said) {
  std::string out;
  for (const Said& s : said) {
    out += s.severity + " " + s.name + " " + s.file + ":" + std::to_string(s.line) + ":" +
           std::to_string(s.column) + ": " + s.text + (s.note.empty() ? "" : " | " + s.note) + "\n";
  }
  return out;
}

struct Case {
  const char* what;
  std::string line;
  std::string train;
  Said want;
};

const std::string kStation = "stazione, 2000, 12, 600, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 10, 0, 0, A";

std::vector<Case> cases() {
  std::string plain = line_source(12000);
  return {
      // Every diagnostic on the line and item that caused it.
      {"a line speed out of range, checked while the next line is read",
       plain,
       train_source({"velocita, 0, 100", "velocita, 5600, 1500", "velocita, 7000, 60"}),
       {"error", "E25", "train.txt", 3, 17,
        "line speed 1500 km/h is outside 0 to 1275; the loader stops here: line 5 of this file "
        "(1 line) is not read",
        "train.txt:4:1: the value is checked when it is written out, on reading the speed here"}},
      {"a progressive off the grid",
       "[generale]\r\nlunghezza percorso, 12000\r\nprogressiva chilometrica due, 0, 1010, 0\r\n",
       train_source({"velocita, 0, 100"}),
       {"error", "E2", "line.txt", 3, 34, "the end of the \"due\" progressive", ""}},
      {"a board in cell 1 behind error 1250",
       line_source(12000, {"indicatori_vmax, -1, 70, 70, 70, 0, , , , 0"}),
       train_source({"velocita, 0, 100"}),
       {"fatal", "E1250", "line.txt", 4, 18,
        "the speed-indicator board here lies in cell 1 and sets its first value, which holds "
        "the cell file's mark, to 1400",
        ""}},
      {"the end of the route named",
       plain,
       train_source({"velocita, 0, 100", "segnale, 19500, 1, 3, 4, 0, 0, 0, 0, 0, 0, 0"}),
       {"error", "E15", "train.txt", 3, 10,
        "the route is 12000 m long; the rest of this file is not read: line 4 (1 line)", ""}},
      {"a speed point landing in cell 0 after another",
       plain,
       train_source({"velocita, 0, 100", "velocita, 3600, 60", "velocita, -1, 100"}),
       {"warning", "out-of-order", "train.txt", 4, 11,
        "speed point at -1 m lies before cell 1, after the previous one: nothing is written for "
        "the previous one, whose value this one replaces from cell 72 on",
        ""}},
      // Values outside their documented range, and what is stored.
      {"a signal aspect above 9",
       plain,
       train_source({"velocita, 0, 100", "segnale, 5000, 1, 12, 4, 0, 0, 0, 0, 0, 0, 0"}),
       {"warning", "out-of-range", "train.txt", 3, 19,
        "signal s1 12 is outside 0 to 9; stored as written (signal cell: s1*10 + d1)", ""}},
      {"a signal time that does not fit a byte",
       plain,
       train_source({"velocita, 0, 100", "segnale, 5000, 2, 3, 4, 0, 0, 0, 0, 0, 0, 99999"}),
       {"warning", "value-wraps", "train.txt", 3, 43,
        "signal tempo 99999 is outside 0 to 255 and does not fit 8 bits; stored as 159 (uint8 "
        "signal time of the cell, kept when sx is 2)",
        ""}},
      {"a slowdown speed that does not fit 16 bits",
       plain,
       train_source({"velocita, 0, 100", "rallentamento, 7000, 99999, 100, 1, 0, 0"}),
       {"warning", "value-wraps", "train.txt", 3, 22,
        "slowdown speed 99999 km/h is outside 1 to 32767 and does not fit 16 bits; stored as "
        "-31073 (int16 speed of the start, end and warning cells)",
        ""}},
      {"an adhesion that does not fit a byte",
       plain,
       train_source({"velocita, 0, 100", "aderenza, 0, 99999"}),
       {"warning", "value-wraps", "train.txt", 3, 14,
        "adhesion 99999 is outside 0 to 255 and does not fit 8 bits; stored as 159 (uint8 "
        "adhesionCode of each cell up to the next point, low 8 bits)",
        ""}},
      {"a line speed above its range, kept in 5 km/h steps",
       plain,
       train_source({"velocita, 0, 1276"}),
       {"warning", "out-of-range", "train.txt", 2, 14,
        "speed 1276 km/h is outside 0 to 1275; stored as 255 (uint8 lineSpeed of each cell up to "
        "the next limit: speed / 5)",
        ""}},
      {"a mountain kind beyond a byte, kept 10 lower",
       line_source(12000, {"montagna, 1000, 2000, 300"}),
       train_source({"velocita, 0, 100"}),
       {"warning", "out-of-range", "line.txt", 4, 23,
        "mountain kind 300 is none of 1, 2, 11 or 12; stored as 34 (uint8 sceneryCode of each cell of "
        "the span (kind - 10 above 10))",
        ""}},
      {"a station at -1 hours",
       plain,
       train_source({"velocita, 0, 100",
                     "stazione, 2000, 12, 600, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, -1, 0, 0, A"}),
       {"warning", "out-of-range", "train.txt", 3, 56,
        "station hours -1 h is outside 0 to 23; stored as written (int32 station time_of_day, "
        "in seconds)",
        ""}},
      {"a speed board at -1 km/h",
       line_source(12000, {"indicatori_vmax, 4500, -1, 75, 75, 0, , , , 0"}),
       train_source({"velocita, 0, 100"}),
       {"warning", "out-of-range", "line.txt", 4, 24,
        "speed-indicator board left a -1 km/h is outside 0 to 1635; stored as written "
        "(speed-board cell speed pair a: left*20 + right / 5)",
        ""}},
      {"a progressive flag of 99999",
       "[generale]\r\nlunghezza percorso, 12000\r\nprogressiva chilometrica uno, 0, 1000, 99999\r\n",
       train_source({"velocita, 0, 100"}),
       {"warning", "out-of-range", "line.txt", 3, 40,
        "kilometre-progressive add 99999 is outside 0 to 1; stored as written (int32 add of a "
        "kilometre-progressive record (81 to 83))",
        ""}},
      {"a progressive the ordering drops",
       "[generale]\r\nlunghezza percorso, 12000\r\nprogressiva chilometrica uno, -1, 1000, 0\r\n",
       train_source({"velocita, 0, 100"}),
       {"warning", "out-of-range", "line.txt", 3, 31,
        "this kilometre progressive is not stored: ordering the three by their starts (or, when "
        "the starts add up to 0, by the first post above 0) stores all of them as 0",
        ""}},
      // Spans, positions and overwrites.
      {"a curve of negative length",
       line_source(12000, {"curvad3, 2000, -50"}),
       train_source({"velocita, 0, 100"}),
       {"warning", "out-of-range", "line.txt", 4, 16, "the curve's length -50 m is negative", ""}},
      {"a tunnel that ends before it begins",
       line_source(12000, {"montagna, 3000, 2000, 1"}),
       train_source({"velocita, 0, 100"}),
       {"warning", "out-of-range", "line.txt", 4, 17,
        "the mountain ends at 2000 m, before it begins at 3000 m", ""}},
      {"a gradient before the start",
       line_source(12000, {"pendenza, -1, 5"}),
       train_source({"velocita, 0, 100"}),
       {"warning", "outside-route", "line.txt", 4, 11,
        "the gradient at -1 m lies before the start of the route, which is 12000 m long", ""}},
      {"a station past the end",
       plain,
       train_source({"velocita, 0, 100",
                     "stazione, 13000, 12, 600, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 10, 0, 0, B"}),
       {"warning", "outside-route", "train.txt", 3, 11,
        "the station at 13000 m lies past the end of the route, which is 12000 m long", ""}},
      {"a mountain over the one before it",
       line_source(12000, {"montagna, 3000, 4000, 1", "montagna, 3500, 5000, 2"}),
       train_source({"velocita, 0, 100"}),
       {"warning", "overwrite", "line.txt", 5, 11,
        "the mountain from 3500 m overlaps the previous one (3000 to 4000 m); its kind replaces "
        "the earlier one's in the cells they share",
        ""}},
      {"a signal whose approach codes fall on another's",
       plain,
       train_source({"velocita, 0, 100", "segnale, 5000, 1, 3, 4, 0, 0, 0, 0, 0, 0, 0",
                     "segnale, 5100, 0, 3, 4, 0, 0, 0, 0, 0, 0, 0"}),
       {"warning", "overwrite", "train.txt", 4, 10,
        "the signal replaces the approach code 31 of cell 99 with 2",
        "train.txt:3:10: the signal here wrote the approach code of cell 99"}},
      {"a signal under a station mark",
       plain,
       train_source({"velocita, 0, 100", "segnale, 2200, 1, 3, 4, 0, 0, 0, 0, 0, 0, 0", kStation}),
       {"warning", "overwrite", "train.txt", 4, 11,
        "the station replaces the signal in cell 45; what it held is lost",
        "train.txt:3:10: the signal here took cell 45 first"}},
  };
}

TEST(SourceWarnings, EachAtItsItemWithItsExactText) {
  for (const Case& c : cases()) {
    std::vector<Said> said = compile_texts(c.line, c.train);
    const Said& w = c.want;
    bool found = false;
    for (const Said& s : said) {
      found = found ||
              (s.severity == w.severity && s.name == w.name && s.file == w.file &&
               s.line == w.line && s.column == w.column && s.text == w.text && s.note == w.note);
    }
    EXPECT_TRUE(found) << c.what << "\ngot:\n" << show(said);
  }
}

// A line speed whose 5 km/h step leaves a byte is refused with error 25
// alone: no warning says what would have been stored.
TEST(SourceWarnings, ARefusedSpeedGetsItsErrorOnly) {
  std::vector<Said> said = compile_texts(line_source(12000), train_source({"velocita, 0, 2000"}));
  ASSERT_EQ(said.size(), 1u) << show(said);
  EXPECT_EQ(said[0].name, "E25") << show(said);
}

// The built-in sources and the example route pass without a word; so does
// every value at the edge of its documented range.
TEST(SourceWarnings, NoneForValuesAtTheEdgesOfTheirRanges) {
  std::string plain = line_source(12000);
  const std::pair<std::string, std::string> edges[] = {
      {plain, train_source({"velocita, 0, 0", "velocita, 100, 1275", "aderenza, 0, 255"})},
      {plain, train_source({"velocita, 0, 100", "segnale, 5000, 2, 9, 9, 9, 0, 2, 0, 0, 0, 255"})},
      {plain, train_source({"velocita, 0, 100", "rallentamento, 7000, 32767, 100, 1, 0, 0"})},
      {plain,
       train_source({"velocita, 0, 100",
                     "stazione, 2000, 12, 600, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 23, 59, 59, A"})},
      {line_source(12000, {"pendenza, 0, -100", "pendenza, 500, 155", "montagna, 0, 12000, 12",
                           "indicatori_vmax, 4500, 1635, 0, 0, 3276, 95, 0, 0, 9"}),
       train_source({"velocita, 0, 100"})},
  };
  for (const auto& [line, train] : edges) {
    std::vector<Said> said = compile_texts(line, train);
    EXPECT_TRUE(said.empty()) << line << train << "\n" << show(said);
  }
}

}  // namespace
}  // namespace sc
