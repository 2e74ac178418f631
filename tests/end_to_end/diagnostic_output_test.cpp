// What compile and check print for an author: JSON Lines that a program can
// read, lines that editors' matchers jump to, sources read before anything
// else, and no progress label or window unless asked for.
#include "tools/commands/diagnostic_printer.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>

#include "support/build_paths.h"
#include "support/load_fixture.h"
#include "support/run_program.h"
#include "support/temp_dir.h"

namespace sc {
namespace {

// A misspelt gradient (a warning), then a signal on a board (an error with a note).
const std::string kLine = crlf({"[generale]", "lunghezza percorso, 10000", "[cartelli]",
                                "pendnza, 0, 5", "indicatori_vmax, 4500, 70, 75, 75, 0, , , , 0"});
const std::string kTrain = crlf({"[generale]", "segnale, 4500, 1, 3, 4, 0, 0, 0, 0,0,0, 115"});

// The one JSON value of a line, or nullopt when it is not exactly one.
std::optional<nlohmann::json> parse_json(const std::string& text) {
  // With exceptions off, malformed input gives a discarded value instead of throwing, so a bad
  // line fails an assertion with the stderr shown rather than aborting the test.
  nlohmann::json value = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  // A discarded value means the text was not one valid JSON value; trailing whitespace such as the
  // final newline is accepted.
  if (value.is_discarded()) return std::nullopt;
  return value;
}

// getline strips each '\n' and a final newline yields no empty last element, so one
// newline-terminated diagnostic gives one element and empty text gives none; a '\r' would stay on
// its line.
std::vector<std::string> split_lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) out.push_back(line);
  return out;
}

// Puts both sources under src/, so every file name the program reports carries the "src/" prefix
// the tests check; returns the same directory so a caller can chain on it.
TempDir& scenario(TempDir& dir) {
  std::filesystem::create_directory(dir.path() / "src");
  dir.write("src/V_linea.txt", kLine);
  dir.write("src/V_1-.txt", kTrain);
  return dir;
}

TEST(DiagnosticOutput, JsonLinesCarryEveryField) {
  TempDir dir;
  scenario(dir);
  ProgramRun run = run_program(
      {"compile", "src/V_linea.txt", "src/V_1-.txt", "--diagnostics-format=json"}, dir.path());
  EXPECT_EQ(run.status, 3);
  std::vector<std::string> lines = split_lines(run.err);
  // One JSON object per diagnostic: the error's note travels inside the error's "notes" array, not
  // as a line of its own.
  ASSERT_EQ(lines.size(), 2u) << run.err;
  // The line file's warning is expected before the train file's error, in the order the sources
  // were given.
  std::optional<nlohmann::json> warning = parse_json(lines[0]);
  std::optional<nlohmann::json> error = parse_json(lines[1]);
  ASSERT_TRUE(warning && error) << run.err;

  const nlohmann::json& w = *warning;
  EXPECT_EQ(w["file"], "src/V_linea.txt");
  EXPECT_EQ(w["line"], 4);
  EXPECT_EQ(w["column"], 1);
  EXPECT_EQ(w["severity"], "warning");
  EXPECT_EQ(w["code"], "-Wunknown-record");
  // The passed-over record has no position, so "position" is present but null rather than absent.
  EXPECT_TRUE(w["position"].is_null());
  EXPECT_EQ(w["message"],
            "\"pendnza\" opens no record of the line file; its line is passed over; did you mean "
            "\"pendenza\"?");
  EXPECT_TRUE(w["notes"].empty());
  EXPECT_EQ(w["fixes"],
            nlohmann::json::parse(R"([{"title":"write \"pendenza\"","line":4,)"
                                  R"("column":1,"length":7,"replacement":"pendenza"}])"));
  // Exactly nine keys (file, line, column, severity, code, position, message, notes, fixes), so
  // any added or dropped field fails here; the object checked in JsonEscapesWhatItMust has no
  // "fixes" key at all.
  EXPECT_EQ(w.size(), 9u);

  const nlohmann::json& e = *error;
  EXPECT_EQ(e["file"], "src/V_1-.txt");
  EXPECT_EQ(e["line"], 2);
  EXPECT_EQ(e["column"], 10);
  EXPECT_EQ(e["severity"], "error");
  EXPECT_EQ(e["code"], "E16");
  // "position" holds the item's value in metres, while line and column locate that same item in
  // the text.
  EXPECT_EQ(e["position"], 4500);
  EXPECT_EQ(e["message"],
            "signal on an occupied cell: cell 91 already holds a speed-indicator board; the loader "
            "stops here, at the last line of this file");
  ASSERT_EQ(e["notes"].size(), 1u);
  const nlohmann::json& note = e["notes"][0];
  EXPECT_EQ(note["file"], "src/V_linea.txt");
  EXPECT_EQ(note["line"], 5);
  EXPECT_EQ(note["column"], 18);
  EXPECT_EQ(note["message"], "the speed-indicator board here took cell 91 first");
}

// Three ways a run stops with status 1, each reported as JSON: a fatal loader error, a source that
// cannot be read, and an output that cannot be written.
TEST(DiagnosticOutput, JsonForStops) {
  TempDir dir;
  dir.write("V_linea.txt", crlf({"[generale]", "lunghezza percorso, 10000"}));
  dir.write("V_1-.txt", crlf({"[generale]", "segnale, 0, 1, 3, 4, 0, 0, 0, 0,0,0, 0"}));
  // The format is given here as two separate arguments, where other tests use the "=" form, and -q
  // is added.
  ProgramRun shown = run_program(
      {"check", "V_linea.txt", "V_1-.txt", "--diagnostics-format", "json", "-q"}, dir.path());
  EXPECT_EQ(shown.status, 1);
  // The fatal object is the last line on stderr; any warnings come before it.
  std::optional<nlohmann::json> last = parse_json(shown.last_err_line());
  ASSERT_TRUE(last) << shown.err;
  // A shown error is its own kind, with its number, at the record behind it.
  EXPECT_EQ((*last)["file"], "V_1-.txt");
  EXPECT_EQ((*last)["line"], 2);
  EXPECT_EQ((*last)["column"], 10);
  EXPECT_EQ((*last)["code"], "E1250");
  EXPECT_EQ((*last)["severity"], "fatal");
  // The message keeps its leading space verbatim; the text output in NoWindowAndNoLabelUnlessAsked
  // ends with the same line.
  EXPECT_EQ((*last)["message"], " Errore n. 1250");
  ASSERT_EQ((*last)["notes"].size(), 1u);
  // The fatal object's explanation lives in its note, which also carries the location of the
  // record behind it.
  EXPECT_EQ((*last)["notes"][0]["message"],
            "the signal here lies in cell 1 and sets its first value, which holds the cell file's "
            "mark, to 30");

  ProgramRun missing =
      run_program({"compile", "V_linea.txt", "nope-.txt", "--diagnostics-format=json"}, dir.path());
  EXPECT_EQ(missing.status, 1);
  // The whole of stderr is parsed as one value, so this passes only if exactly one object was
  // printed.
  std::optional<nlohmann::json> failure = parse_json(missing.err);
  ASSERT_TRUE(failure) << missing.err;
  EXPECT_EQ((*failure)["message"], "cannot read \"nope-.txt\": No such file or directory");
  EXPECT_EQ((*failure)["file"], "nope-.txt");

  // V_2-.txt is a valid train file, and "none" is a regular file, so "--out none" cannot serve as
  // a directory.
  dir.write("V_2-.txt", crlf({"[generale]", "velocita, 0, 70"}));
  dir.write("none", "");
  ProgramRun unwritable = run_program(
      {"check", "V_linea.txt", "V_2-.txt", "--out", "none", "--diagnostics-format=json"},
      dir.path());
  EXPECT_EQ(unwritable.status, 1);
  std::optional<nlohmann::json> file = parse_json(unwritable.last_err_line());
  ASSERT_TRUE(file) << unwritable.err;
  EXPECT_EQ((*file)["message"], "cannot write \"none/V_linea.dat\": Not a directory");
  EXPECT_EQ((*file)["file"], "none/V_linea.dat");
  // Only the sources and the empty "none" remain: no .dat was written anywhere.
  EXPECT_EQ(dir.entries(),
            (std::vector<std::string>{"V_1-.txt", "V_2-.txt", "V_linea.txt", "none"}));
}

// Calls the printer directly: backslash and double quote are escaped, the tab becomes \t, and the
// two non-ASCII bytes pass through raw; code 25 prints as "E25", its message is "unreadable item:
// " followed by the detail, and with no position set here "position" prints as null.
TEST(DiagnosticOutput, JsonEscapesWhatItMust) {
  RecordedError e;
  e.code = 25;
  // The C++ literal is the four characters d, backslash, quote, x; in JSON each of the backslash
  // and the quote gets its own escaping backslash.
  e.file = "d\\\"x";
  e.line = 3;
  e.column = 7;
  e.detail = "found \"\t\xC3\xA8\"";
  EXPECT_EQ(
      json_diagnostic(e),
      "{\"file\":\"d\\\\\\\"x\",\"line\":3,\"column\":7,\"severity\":\"error\",\"code\":"
      "\"E25\",\"position\":null,\"message\":\"unreadable item: found \\\"\\t\xC3\xA8\\\"\",\"notes\":[]}");
}

// The text line a JSON object stands for: "FILE:LINE:COL: SEVERITY: MESSAGE"
// (a fatal object's note is that line, its message the next one); "" for a
// fatal object without a note, which is its message alone.
std::string text_line_of(const nlohmann::json& d) {
  // A fatal object's own message is the bare final line of the text output; its location and
  // explanation sit in its first note.
  bool fatal = d["severity"] == "fatal";
  if (fatal && d["notes"].empty()) return "";
  const nlohmann::json& at = fatal ? d["notes"].at(0) : d;
  // A diagnostic with no line has the program name in place of FILE:LINE:COL.
  std::string line = at["line"].is_null() ? std::string("scenario-compiler")
                                          : at["file"].get<std::string>() + ":" +
                                                std::to_string(at["line"].get<int>()) + ":" +
                                                std::to_string(at["column"].get<int>());
  // Text spells the "fatal" severity as "fatal error", as the expected output in
  // NoWindowAndNoLabelUnlessAsked shows.
  std::string severity =
      d["severity"] == "fatal" ? "fatal error" : d["severity"].get<std::string>();
  // Text lines may go on past the message, for example with " [-Woutside-cells]", so callers
  // search for this string rather than compare whole lines.
  return line + ": " + severity + ": " + at["message"].get<std::string>();
}

// Text and JSON carry the same messages: source text as UTF-8 in both, the
// file named wherever the text names one, a shown error once.
TEST(DiagnosticOutput, TextAndJsonCarryTheSameMessages) {
  // Each case is one pair of sources; "diagnostics" is how many JSON lines its check must print.
  struct Case {
    const char* name;
    std::string line;
    std::string train;
    size_t diagnostics;  // JSON objects
  };
  const std::string kLine = crlf({"[generale]", "lunghezza percorso, 12000"});
  // The cases cover non-ASCII bytes in two encodings, a line file with no [generale] (three
  // diagnostics), and a signal in cell 1 (a warning followed by a fatal error).
  const Case cases[] = {
      {"a station name typed in UTF-8", kLine,
       crlf({"[generale]", "velocita, 0, 70",
             "stazione, 1000, 12, 600, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, SAN MARC\xC3\x92"}),
       1},
      {"a Windows-1252 letter in a bad number", kLine, crlf({"[generale]", "velocita, 0, 7\xE8"}),
       1},
      {"a misspelt keyword with a Windows-1252 letter", kLine,
       crlf({"[generale]",
             "vel\xE0"
             "cita, 0, 70",
             "aderenza, 0, 100"}),
       1},
      {"no [generale] in the line file", crlf({"lunghezza percorso, 12000"}),
       crlf({"[generale]", "velocita, 0, 70"}), 3},
      {"a signal in cell 1", kLine,
       crlf({"[generale]", "velocita, 0, 70", "segnale, 0, 1, 3, 4, 0, 0, 0, 0,0,0, 0"}), 2},
  };
  for (const Case& c : cases) {
    TempDir dir;
    dir.write("V_linea.txt", c.line);
    dir.write("V_1-.txt", c.train);
    // The same sources are checked twice, once as text and once as JSON, in the same directory.
    ProgramRun text = run_program({"check", "V_linea.txt", "V_1-.txt"}, dir.path());
    ProgramRun json =
        run_program({"check", "V_linea.txt", "V_1-.txt", "--diagnostics-format=json"}, dir.path());
    EXPECT_EQ(text.status, json.status) << c.name;
    std::vector<std::string> objects = split_lines(json.err);
    EXPECT_EQ(objects.size(), c.diagnostics) << c.name << "\n" << json.err;
    for (const std::string& object : objects) {
      std::optional<nlohmann::json> d = parse_json(object);
      ASSERT_TRUE(d) << c.name << ": " << object;
      // Each JSON object must reappear as a line of the text output built by text_line_of.
      EXPECT_NE(text.err.find(text_line_of(*d)), std::string::npos) << c.name << "\n"
                                                                    << text_line_of(*d) << "\n"
                                                                    << text.err;
      // In text, a fatal message stands on a line of its own after the caret line, hence the
      // newline on both sides.
      if ((*d)["severity"] == "fatal") {
        EXPECT_NE(text.err.find("\n" + (*d)["message"].get<std::string>() + "\n"),
                  std::string::npos)
            << c.name;
      }
      // A text that names a file in quotes names it in "file" too.
      if ((*d)["message"].get<std::string>().find("\"V_linea.txt\"") != std::string::npos) {
        // A message that quotes "V_linea.txt" must point its "file" field at that file too, even
        // when the diagnostic has no line number.
        EXPECT_EQ((*d)["file"], "V_linea.txt") << c.name;
      }
    }
  }
}

// A train file whose content the loader never reads leaves the scenario
// hollow: compile and check refuse it unless told to go on.
TEST(DiagnosticOutput, AHollowScenarioIsRefusedUnlessAsked) {
  // "name" is the warning's switch name: the tests build -Wno-error=NAME and -Wno-NAME from it and
  // expect the tag [-Werror=NAME] or [-WNAME].
  struct Case {
    const char* what;
    std::string train;
    const char* name;
    const char* error;
  };
  const Case cases[] = {
      {"no [generale]", crlf({"velocita, 0, 70"}), "missing-general",
       "V_1-.txt:1:1: error: the train file has no [generale] item; nothing in it is read: the "
       "scenario has no station, no signal, and line speed and adhesion 0 everywhere "
       "[-Werror=missing-general]\n"},
      {"every line passed over", crlf({"[generale]", "velcita, 0, 70"}), "no-train-records",
       "V_1-.txt:1:1: error: the train file gives no record the loader reads, only lines it "
       "passes over: the scenario has no station, no signal, and line speed and adhesion 0 "
       "everywhere [-Werror=no-train-records]\n"},
  };
  for (const Case& c : cases) {
    for (const char* command : {"compile", "check"}) {
      TempDir dir;
      dir.write("V_linea.txt", crlf({"[generale]", "lunghezza percorso, 10000"}));
      dir.write("V_1-.txt", c.train);
      ProgramRun refused = run_program({command, "V_linea.txt", "V_1-.txt"}, dir.path());
      // By default a hollow scenario is an error promoted from a warning: status 4, the
      // [-Werror=...] tag in the message, and a closing line that names the switch to demote it.
      EXPECT_EQ(refused.status, 4) << c.what << " " << command;
      EXPECT_NE(refused.err.find(c.error), std::string::npos) << c.what << "\n" << refused.err;
      EXPECT_EQ(refused.last_err_line(),
                std::string("scenario-compiler: error: the sources leave the scenario hollow "
                            "(-Wno-error=") +
                    c.name + " compiles it anyway): nothing written")
          << c.what;
      // Refused runs write nothing: only the two sources remain.
      EXPECT_EQ(dir.entries(), (std::vector<std::string>{"V_1-.txt", "V_linea.txt"})) << c.what;

      // Demoting it to a warning lets the run succeed with the [-WNAME] tag still printed;
      // -Wno-NAME below silences it and also gives status 0.
      std::string demote = std::string("-Wno-error=") + c.name;
      ProgramRun warned = run_program({command, "V_linea.txt", "V_1-.txt", demote}, dir.path());
      EXPECT_EQ(warned.status, 0) << c.what << " " << command << "\n" << warned.err;
      EXPECT_NE(warned.err.find(std::string("[-W") + c.name + "]"), std::string::npos) << c.what;
      ProgramRun silenced = run_program(
          {command, "V_linea.txt", "V_1-.txt", std::string("-Wno-") + c.name}, dir.path());
      EXPECT_EQ(silenced.status, 0) << c.what << " " << command;
    }
  }
}

// The problem matcher that VS Code calls $gcc.
const std::regex kGccMatcher(R"(^(.*?):(\d+):(\d*):?\s+(?:fatal\s+)?(warning|error):\s+(.*)$)");

// The matcher needs FILE:LINE:COL followed by warning or error (a "fatal" before "error" is
// allowed), so any other line on stderr is not counted; the two matches must be the line file's
// warning and the train file's error, in that order.
TEST(DiagnosticOutput, AnEditorsGccMatcherFindsEachDiagnosticAndNothingElse) {
  TempDir dir;
  scenario(dir);
  ProgramRun run = run_program({"compile", "src/V_linea.txt", "src/V_1-.txt"}, dir.path());
  struct Match {
    std::string file, line, column, severity;
  };
  std::vector<Match> found;
  for (const std::string& l : split_lines(run.err)) {
    std::smatch m;
    // regex_match anchors the whole line, so a diagnostic text that merely contains such a pattern
    // in the middle of a line does not count.
    if (std::regex_match(l, m, kGccMatcher)) found.push_back({m[1], m[2], m[3], m[4]});
  }
  ASSERT_EQ(found.size(), 2u) << run.err;
  EXPECT_EQ(found[0].file, "src/V_linea.txt");
  EXPECT_EQ(found[0].line, "4");
  EXPECT_EQ(found[0].column, "1");
  EXPECT_EQ(found[0].severity, "warning");
  EXPECT_EQ(found[1].file, "src/V_1-.txt");
  EXPECT_EQ(found[1].line, "2");
  EXPECT_EQ(found[1].column, "10");
  EXPECT_EQ(found[1].severity, "error");
  // The item the matcher points at is the signal's position.
  std::vector<std::string> train = split_lines(kTrain);
  // Offset 9 is column 10 counted from 1, so the matched column lands on the first digit of 4500.
  EXPECT_EQ(train[1].substr(9, 4), "4500");
}

// A path that cannot be read ends the run with status 1 and that one message alone, before any
// diagnostic or output.
TEST(DiagnosticOutput, SourcesAreReadBeforeAnythingElse) {
  TempDir dir;
  scenario(dir);
  // A directory that bears the name a train file would have.
  std::filesystem::create_directory(dir.path() / "V_2-.txt");
  // Opening a FIFO for reading blocks until a writer appears, so this case passes only if the
  // program refuses it by its type without waiting.
  ASSERT_EQ(mkfifo((dir.path() / "pipe_linea.txt").c_str(), 0600), 0);
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  const Case cases[] = {
      // A typo in a path is reported as such, even where the name breaks the pattern too.
      {{"compile", "src/V_linea.txt", "src/v1.txt"},
       "scenario-compiler compile: error: cannot read \"src/v1.txt\": No such file or directory"},
      {{"check", "src/V_linea.txt", "V_2-.txt"},
       "scenario-compiler check: error: \"V_2-.txt\" is not a regular file"},
      {{"compile", "pipe_linea.txt", "src/V_1-.txt"},
       "scenario-compiler compile: error: \"pipe_linea.txt\" is not a regular file"},
  };
  for (const Case& c : cases) {
    ProgramRun run = run_program(c.args, dir.path());
    EXPECT_EQ(run.status, 1);
    // The whole of stderr is compared, so neither the other source's diagnostics nor any further
    // line may appear.
    EXPECT_EQ(run.err, c.message + "\n");
  }
  EXPECT_EQ(dir.entries(), (std::vector<std::string>{"V_2-.txt", "pipe_linea.txt", "src"}));
  // Compiled output drops the "-" before the extension, as V_1-.txt becomes V_1.dat in
  // CompileMakesAMissingOutDirectoryAndCheckMakesNone.
  EXPECT_FALSE(dir.exists("src/V_1.dat"));
}

TEST(DiagnosticOutput, WarningSwitches) {
  TempDir dir;
  dir.write("V_linea.txt",
            crlf({"[generale]", "lunghezza percorso, 10000", "[x]", "pendnza, 0, 5"}));
  dir.write("V_1-.txt", crlf({"[generale]", "velocita, 0, 70"}));
  struct Case {
    std::vector<std::string> switches;
    int status;
    int warnings;
  };
  // -Werror turns the one warning into status 4; silencing that warning leaves -Werror with
  // nothing to promote; silencing a different one with --werror still promotes it; -Wno-pendenza
  // is expected to stop with status 2 before any warning is printed.
  const Case cases[] = {
      {{}, 0, 1},
      {{"-Werror"}, 4, 1},
      {{"-Wno-unknown-record"}, 0, 0},
      {{"-Wno-unknown-record", "-Werror"}, 0, 0},
      {{"-Wno-utf8", "--werror"}, 4, 1},
      {{"-Wno-pendenza"}, 2, 0},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = {"check", "V_linea.txt", "V_1-.txt"};
    args.insert(args.end(), c.switches.begin(), c.switches.end());
    ProgramRun run = run_program(args, dir.path());
    EXPECT_EQ(run.status, c.status) << run.err;
    size_t warnings = 0;
    // Each search starts one character past the last hit, so every occurrence of ": warning: " is
    // counted exactly once.
    for (size_t at = run.err.find(": warning: "); at != std::string::npos;
         at = run.err.find(": warning: ", at + 1)) {
      ++warnings;
    }
    EXPECT_EQ(warnings, static_cast<size_t>(c.warnings)) << run.err;
  }
  ProgramRun bad = run_program({"compile", "V_linea.txt", "V_1-.txt", "-Wbogus"}, dir.path());
  EXPECT_EQ(bad.err, "scenario-compiler compile: error: -Wbogus: no such warning\n");
  EXPECT_EQ(dir.entries(), (std::vector<std::string>{"V_1-.txt", "V_linea.txt"}));
}

TEST(DiagnosticOutput, CheckFailsWhereCompileCouldNotWrite) {
  TempDir dir;
  scenario(dir);
  dir.write("file", "");
  // The same --out is given to both commands: check must report the very write failure that
  // compile meets.
  ProgramRun compiled =
      run_program({"compile", "src/V_linea.txt", "src/V_1-.txt", "--out", "file"}, dir.path());
  ProgramRun checked =
      run_program({"check", "src/V_linea.txt", "src/V_1-.txt", "--out", "file"}, dir.path());
  EXPECT_EQ(compiled.status, 1);
  EXPECT_EQ(checked.status, 1);
  EXPECT_EQ(checked.last_err_line(),
            "scenario-compiler check: error: cannot write \"file/V_linea.dat\": Not a directory");
  EXPECT_EQ(compiled.last_err_line(),
            "scenario-compiler compile: error: cannot write \"file/V_linea.dat\": Not a directory");
  // Under a file no directory can be made: compile says so, check foresees it.
  compiled =
      run_program({"compile", "src/V_linea.txt", "src/V_1-.txt", "--out", "file/sub"}, dir.path());
  checked =
      run_program({"check", "src/V_linea.txt", "src/V_1-.txt", "--out", "file/sub"}, dir.path());
  EXPECT_EQ(compiled.status, 1);
  EXPECT_EQ(checked.status, 1);
  // rfind at offset 0 is a prefix test, since the system's reason after the colon is not fixed
  // here.
  EXPECT_EQ(compiled.last_err_line().rfind(
                "scenario-compiler compile: error: cannot make the directory \"file/sub\": ", 0),
            0u)
      << compiled.err;
  EXPECT_EQ(
      checked.last_err_line(),
      "scenario-compiler check: error: cannot write \"file/sub/V_linea.dat\": Not a directory");
  // Neither command made a directory or wrote a file.
  EXPECT_EQ(dir.entries(), (std::vector<std::string>{"file", "src"}));
}

TEST(DiagnosticOutput, CompileMakesAMissingOutDirectoryAndCheckMakesNone) {
  TempDir dir;
  scenario(dir);
  ProgramRun checked =
      run_program({"check", "src/V_linea.txt", "src/V_1-.txt", "--out", "o1/o2"}, dir.path());
  // Status 3 comes from the scenario's own diagnostics, and check leaves the missing directory
  // uncreated.
  EXPECT_EQ(checked.status, 3) << checked.err;
  EXPECT_EQ(dir.entries(), (std::vector<std::string>{"src"}));
  ProgramRun compiled =
      run_program({"compile", "src/V_linea.txt", "src/V_1-.txt", "--out", "o1/o2"}, dir.path());
  EXPECT_EQ(compiled.status, 3) << compiled.err;
  // Compile creates both nested levels and still writes the files, even though the run ends with
  // status 3.
  EXPECT_TRUE(dir.exists("o1/o2/V_1.dat"));
  EXPECT_TRUE(dir.exists("o1/o2/V_linea.dat"));
}

TEST(DiagnosticOutput, TheBuiltInRouteExportedAndCompiledSaysNothing) {
  TempDir dir;
  // Export writes the built-in route's sources into the directory; compiling them even with
  // --werror must print nothing at all.
  ASSERT_EQ(run_program({"export", "."}, dir.path()).status, 0);
  for (const char* command : {"check", "compile"}) {
    ProgramRun run = run_program({command, "BRENTAVO RUDUZO - SELMO_linea.txt",
                                  "BRENTAVO RUDUZO - SELMO_40517-.txt", "--werror"},
                                 dir.path());
    EXPECT_EQ(run.status, 0) << command;
    EXPECT_EQ(run.err, "") << command;
  }
  // The train source "..._40517-.txt" compiles to "..._40517.dat".
  EXPECT_TRUE(dir.exists("BRENTAVO RUDUZO - SELMO_40517.dat"));
}

TEST(DiagnosticOutput, NoWindowAndNoLabelUnlessAsked) {
  TempDir dir;
  dir.write("V_linea.txt", crlf({"[generale]", "lunghezza percorso, 10000"}));
  dir.write("V_1-.txt", crlf({"[generale]", "segnale, 0, 1, 3, 4, 0, 0, 0, 0,0,0, 0"}));
  // A display that is set but cannot be reached: compile never tries it.
  ProgramRun run = run_program({"compile", "V_linea.txt", "V_1-.txt"}, dir.path(),
                               sc::program_path(), {{"DISPLAY", ":97"}});
  EXPECT_EQ(run.status, 1);
  // Each diagnostic is followed by its source line, indented four spaces, and a caret line: 13
  // spaces put the caret at column 10 (4 of indent plus 9).
  EXPECT_EQ(run.err,
            "V_1-.txt:2:10: warning: 4 of the signal's 4 approach codes would lie before the "
            "start of the line and are left out [-Woutside-cells]\n"
            "    segnale, 0, 1, 3, 4, 0, 0, 0, 0,0,0, 0\n"
            "             ^\n"
            "V_1-.txt:2:10: fatal error: the signal here lies in cell 1 and sets its first value, "
            "which holds the cell file's mark, to 30\n"
            "    segnale, 0, 1, 3, 4, 0, 0, 0, 0,0,0, 0\n"
            "             ^\n"
            " Errore n. 1250\n");
}

// Why no pseudo-terminal can be made here (a chroot without /dev/pts, say);
// empty when one can.
std::string no_pseudo_terminal() {
  // O_NOCTTY keeps the new terminal from becoming this process's controlling terminal.
  int main_fd = posix_openpt(O_RDWR | O_NOCTTY);
  // Returns the reason as text; an empty string is kept for success.
  if (main_fd < 0) return std::strerror(errno);
  std::string why;
  // grantpt and unlockpt must both succeed before the secondary side is named; if either fails,
  // the name stays null.
  const char* name = grantpt(main_fd) == 0 && unlockpt(main_fd) == 0 ? ptsname(main_fd) : nullptr;
  // Opening the secondary side is the step that fails where no /dev/pts exists.
  int other_fd = name != nullptr ? open(name, O_RDWR | O_NOCTTY) : -1;
  // errno here comes from whichever call failed: open, or grantpt, unlockpt or ptsname.
  if (other_fd < 0) why = std::strerror(errno);
  if (other_fd >= 0) close(other_fd);
  close(main_fd);
  // Empty only when both sides could be opened; both descriptors are closed either way.
  return why;
}

// Standard error on a terminal: the label shows, unless -q.
TEST(DiagnosticOutput, TheLabelShowsOnATerminalOnly) {
  if (!std::filesystem::exists("/usr/bin/script")) GTEST_SKIP() << "no script(1) for a terminal";
  std::string why = no_pseudo_terminal();
  if (!why.empty()) GTEST_SKIP() << "no pseudo-terminal can be made here: " << why;
  TempDir dir;
  dir.write("V_linea.txt", crlf({"[generale]", "lunghezza percorso, 10000"}));
  dir.write("V_1-.txt", crlf({"[generale]", "velocita, 0, 70"}));
  std::string program = sc::program_path();
  for (const char* quiet : {"", " -q"}) {
    // Quoted because script hands the string to a shell, so a program path with spaces stays one
    // word.
    std::string command = "'" + program + "' compile V_linea.txt V_1-.txt" + quiet;
    // script runs the command under a pseudo-terminal, sends its transcript to /dev/null, returns
    // the command's status (-e) and copies the terminal's output, stderr included, to its own
    // stdout.
    ProgramRun run = run_program({"-qec", command, "/dev/null"}, dir.path(), "/usr/bin/script");
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    // The label appears in run.out only because script relays the terminal; with -q nothing at all
    // may appear.
    EXPECT_EQ(run.out, std::string(quiet).empty() ? "Attendere\r\n" : "") << quiet;
  }
}

}  // namespace
}  // namespace sc
