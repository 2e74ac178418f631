// The command line as a user meets it: each case with its exit status and
// the first line it prints.
#include <gtest/gtest.h>

#include <regex>

#include "model/binary_files.h"
#include "support/build_paths.h"
#include "support/load_fixture.h"
#include "support/run_program.h"
#include "support/temp_dir.h"

namespace sc {
namespace {

// A directory with two small sources and a small compiled scenario.
class CommandLine : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_.write("VALLE_linea.txt", crlf({"[generale]", "lunghezza percorso, 10000", "[pendenze]",
                                        "pendenza, 0, 5", "[fine]"}));
    dir_.write("VALLE_9-.txt", crlf({"[generale]", "velocita, 0, 70", "aderenza, 0, 100",
                                     "segnale, 4500, 1, 3, 4, 0, 0, 0, 0,0,0, 115", "[fine]"}));
    dir_.write("notes.txt", "not a compiled file");
    CompilerState s;
    s.cells.resize(40);
    write_cell_file(s.cells, dir_.path() / "R_1.dat");
  }

  ProgramRun run(const std::vector<std::string>& args) { return run_program(args, dir_.path()); }

  TempDir dir_;
};

std::string first_line(const std::string& text) { return text.substr(0, text.find('\n')); }

TEST_F(CommandLine, StatusAndFirstLineOfEachCase) {
  struct Case {
    std::vector<std::string> args;
    int status;
    bool on_stdout;          // where the first line is looked for
    std::string first_line;  // regular expression
  };
  const std::string compile_error = "scenario-compiler compile: error: ";
  const Case cases[] = {
      {{"frobnicate"},
       2,
       false,
       "scenario-compiler: error: \"frobnicate\" is no command; the commands are: "
       "([a-z]+, )+[a-z]+"},
      {{"help"},
       0,
       true,
       "Compiles train-driving scenarios; with no arguments, writes and compiles the built-in "
       "route beside the program\\."},
      {{"help", "render"}, 0, true, "Draw the plan and the profiles of a compiled route"},
      {{"help", "frobnicate"},
       2,
       false,
       "scenario-compiler help: error: \"frobnicate\" is no command; the commands are: .*"},
      {{"inspect", "--help"}, 0, true, "Show a compiled cell, station or plan file"},
      {{"--version"}, 0, true, "scenario-compiler 1\\.0\\.0"},
      {{"--bogus"}, 2, false, "scenario-compiler: error: .*"},
      {{"compile"}, 2, false, "scenario-compiler compile: error: LINE_FILE is required"},
      {{"inspect", "R_1.dat", "--kind", "1"},
       2,
       false,
       "scenario-compiler inspect: error: --kind: 1 not in \\{cells,stations,plan\\}"},
      {{"inspect", "R_1.dat", "--kind", "cells", "--format", "csv"},
       0,
       true,
       "cell,kind,kindName,valueA,valueB,valueC,valueD,signalTime,approachCode,sceneryCode,"
       "lineSpeed,gradientCode,adhesionCode\r"},
      {{"inspect", "R_1.dat", "--decoded", "--format", "csv"},
       0,
       true,
       "cell,metre,kind,object,approach,scenery,lineSpeedKmh,gradientPerMille,adhesion\r"},
      {{"render", "R_1.dat", "notes.txt", "--out", "x.png"},
       1,
       false,
       "scenario-compiler render: error: cannot tell what \"notes.txt\" is: .*"},
      {{"render", "notes.txt", "--out", "x.txt"},
       2,
       false,
       "scenario-compiler render: error: the output's name must end in \\.png, \\.svg or \\.html: "
       "\"x\\.txt\""},
      {{"export", "new/dir"}, 0, false, ""},
      {{"export", "notes.txt"},
       1,
       false,
       "scenario-compiler export: error: cannot make the directory \"notes\\.txt\": .*"},
      {{"compile", "VALLE_linea.txt", "VALLE_9-.txt", "--out", ""},
       2,
       false,
       compile_error + "--out: an empty name names no directory"},
      {{"run", "--out", ""},
       2,
       false,
       "scenario-compiler run: error: --out: an empty name names no directory"},
      {{"export", ""},
       2,
       false,
       "scenario-compiler export: error: DIR: an empty name names no directory"},
      {{"compile", "VALLE_linea.txt", "VALLE_9-.txt", "--route", ""},
       2,
       false,
       compile_error + "the route name is empty"},
      {{"compile", "VALLE_linea.txt", "VALLE_9-.txt", "--scenario", ""},
       2,
       false,
       compile_error + "the scenario code is empty"},
      {{"compile", "VALLE_linea.txt", "VALLE_9-.txt", "--route", "a/b", "--scenario", "9"},
       2,
       false,
       compile_error + "the route name \"a/b\" holds a path separator \\(\"/\" or \"\\\\\"\\)"},
      {{"compile", "VALLE_linea.txt", "VALLE_9-.txt", "--scenario", "9\\1"},
       2,
       false,
       compile_error + "the scenario code \"9\\\\1\" holds a path separator .*"},
      {{"compile", "VALLE_linea.txt", "VALLE_9-.txt", "--route", "\xCE\xA9MEGA", "--scenario", "9"},
       2,
       false,
       compile_error + "the route name \"\xCE\xA9MEGA\": \"\xCE\xA9\" \\(U\\+03A9\\) has no "
                       "Windows-1252 form"},
      {{"compile", "VALLE_linea.txt", "VALLE_9-.txt", "--route", "A\xFF", "--scenario", "9"},
       2,
       false,
       compile_error + "the route name \"A\xFF\": the byte 0xFF at position 2 is not UTF-8"},
      {{"compile", "VALLE_linea.txt", "VALLE_9-.txt"}, 0, false, "(Attendere)?"},
  };
  for (const Case& c : cases) {
    ProgramRun r = run(c.args);
    std::string shown = first_line(c.on_stdout ? r.out : r.err);
    EXPECT_EQ(r.status, c.status) << c.args[0] << " " << r.err;
    EXPECT_TRUE(std::regex_match(shown, std::regex(c.first_line)))
        << c.args[0] << (c.args.size() > 1 ? " " + c.args[1] : "") << ": " << shown;
    if (c.status != 0) {
      EXPECT_EQ(r.out, "") << c.args[0];
    }
  }
}

// A file that cannot be written is named after the command; the progress
// label may come first.
TEST_F(CommandLine, CompileNamesTheFileItCannotWrite) {
  ProgramRun r = run({"compile", "VALLE_linea.txt", "VALLE_9-.txt", "--out", "notes.txt"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.last_err_line(),
            "scenario-compiler compile: error: cannot write \"notes.txt/VALLE_linea.dat\": Not a "
            "directory");
}

TEST_F(CommandLine, AnUnknownCommandListsEveryCommand) {
  ProgramRun r = run({"frobnicate"});
  for (const char* command : {"export", "compile", "inspect", "render", "help"}) {
    EXPECT_NE(first_line(r.err).find(std::string(" ") + command), std::string::npos) << command;
  }
  EXPECT_EQ(r.err.substr(r.err.find('\n') + 1),
            "Try 'scenario-compiler help' for more information.\n");
}

TEST_F(CommandLine, HelpNamesArgumentsAndChoicesByWhatTheyAre) {
  std::string inspect = run({"inspect", "--help"}).out;
  EXPECT_NE(inspect.find("--kind cells|stations|plan"), std::string::npos) << inspect;
  EXPECT_NE(inspect.find("--format text|csv|json"), std::string::npos) << inspect;
  EXPECT_EQ(inspect.find("->"), std::string::npos) << inspect;
  std::string render = run({"render", "--help"}).out;
  EXPECT_NE(render.find("Usage: scenario-compiler render [OPTIONS] CELLFILE [STATIONFILE] "
                        "[PLANFILE]"),
            std::string::npos)
      << render;
  EXPECT_EQ(render.find("(1x)"), std::string::npos) << render;
  EXPECT_EQ(run({"help", "compile"}).out, run({"compile", "--help"}).out);
  EXPECT_EQ(run({"help"}).out, run({"--help"}).out);
}

TEST_F(CommandLine, KindNamesOnlyNotNumbers) {
  for (const char* number : {"0", "1", "2"}) {
    EXPECT_EQ(run({"inspect", "R_1.dat", "--kind", number}).status, 2) << number;
    EXPECT_EQ(run({"inspect", "R_1.dat", "--format", number}).status, 2) << number;
  }
}

TEST_F(CommandLine, VersionSaysWhereTheModulesAre) {
  ProgramRun r = run({"--version"});
  EXPECT_TRUE(std::regex_match(
      r.out, std::regex("scenario-compiler 1\\.0\\.0\nmodules: window( not found at)? "
                        "/.*/scenario-compiler-window\\.so, drawing( not found at)? "
                        "/.*/scenario-compiler-render\\.so\n")))
      << r.out;
}

// A name typed in UTF-8 is stored in Windows-1252, one byte per character;
// the files on disk keep the name as typed.
TEST_F(CommandLine, RouteNamesAreStoredInWindows1252) {
  ProgramRun r = run({"compile", "VALLE_linea.txt", "VALLE_9-.txt", "--route", "CITT\xC3\x80",
                      "--scenario", "9\xE2\x82\xAC"});
  ASSERT_EQ(r.status, 0) << r.err;
  StationTable stations;
  std::string err;
  ASSERT_TRUE(decode_stations(dir_.read("CITT\xC3\x80_9\xE2\x82\xAC.sim"), &stations, &err)) << err;
  EXPECT_EQ(stations[kRouteRecord].name, "CITT\xC0");
  EXPECT_EQ(stations[kScenarioRecord].name, "9\x80");
  EXPECT_TRUE(dir_.exists("CITT\xC3\x80_9\xE2\x82\xAC.dat"));
  EXPECT_TRUE(dir_.exists("CITT\xC3\x80_linea.dat"));
}

// The check code of the cell file sums the stored bytes: "9citt\xE0" and
// the fixed letters "aabbccddeeffgghhiil" give 2643 (the UTF-8 bytes of the
// typed name would give 2666).
TEST_F(CommandLine, CheckCodesSumTheStoredBytes) {
  ASSERT_EQ(run({"compile", "VALLE_linea.txt", "VALLE_9-.txt", "--route", "CITT\xC3\x80",
                 "--scenario", "9"})
                .status,
            0);
  CellArray cells;
  std::string err;
  ASSERT_TRUE(decode_cells(dir_.read("CITT\xC3\x80_9.dat"), &cells, &err)) << err;
  EXPECT_EQ(cells[1].value_b, 2643);
}

TEST_F(CommandLine, InspectReadsStandardInput) {
  std::string program = sc::program_path();
  ProgramRun piped = run_program({"-c", "'" + program + "' inspect - --format csv < R_1.dat"},
                                 dir_.path(), "/bin/sh");
  ProgramRun named = run({"inspect", "R_1.dat", "--format", "csv"});
  EXPECT_EQ(piped.status, 0) << piped.err;
  EXPECT_EQ(piped.out, named.out);
  ProgramRun text =
      run_program({"-c", "'" + program + "' inspect - < notes.txt"}, dir_.path(), "/bin/sh");
  EXPECT_EQ(text.status, 1);
  EXPECT_EQ(text.err,
            "scenario-compiler inspect: error: standard input is no compiled file: its bytes fit "
            "no cell, station or plan file; give --kind to see why\n");
}

}  // namespace
}  // namespace sc
