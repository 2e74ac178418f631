#include "tools/commands/inspect_command.h"

#include <gtest/gtest.h>

#include <array>
#include <regex>
#include <sstream>

#include "model/binary_files.h"
#include "platform/read_file.h"
#include "support/run_program.h"
#include "support/temp_dir.h"

namespace sc {
namespace {

// A small compiled scenario holding the facts the built-in run fixes.
CompilerState small_scenario() {
  CompilerState s;
  s.cells.resize(100);
  for (TrackCell& c : s.cells) {
    c.line_speed = 14;
    c.gradient_code = 120;
    c.adhesion_code = 100;
  }
  TrackCell& signal = s.cells[91];
  signal.kind = kSignal;
  signal.value_a = 30;
  signal.value_b = 40;
  signal.value_d = 3;
  TrackCell& board = s.cells[24];
  board.kind = kSpeedBoard;
  board.value_a = 1400;
  board.value_b = 1500;
  board.value_c = 1500;
  s.cells[7].kind = 9;  // no such kind
  s.cells[7].value_a = -7;
  s.stations[1].name = "CAF\xC9 \"DEL\" PONTE, \x80";
  s.stations[1].kind = 8;
  s.stations[1].zone_start = -500;
  s.stations[85].name = "VALLE - MONTE";
  s.stations[85].word_a = 610;
  s.stations[85].time_of_day = 123456;
  // Straight north to 2300 m, then one metre bent: x 0.003, y 2301.
  s.plan.start(2303);
  s.plan.set_start_point(0, 0, 0);
  s.plan.set_start_point(1, 0, 1);
  s.plan.extend(2, 2300, 0.0, false);
  s.plan.extend(2301, 2301, 0.003, true);
  return s;
}

class Inspect : public ::testing::Test {
 protected:
  void SetUp() override {
    CompilerState s = small_scenario();
    write_cell_file(s.cells, dir_.path() / "VALLE_9.dat");
    write_station_file(s.stations, dir_.path() / "VALLE_9.sim");
    write_plan_file(s.plan, dir_.path() / "VALLE_linea.dat");
  }

  std::string inspect(const std::string& name, OutputFormat format,
                      std::optional<FileKind> kind = std::nullopt) {
    std::ostringstream out, err;
    int status = inspect_file({dir_.path() / name, kind, format}, out, err);
    EXPECT_EQ(status, 0) << err.str();
    EXPECT_EQ(err.str(), "");
    return out.str();
  }

  TempDir dir_;
};

// The line that begins with `start`, without its line end.
std::string line_starting(const std::string& text, const std::string& start) {
  size_t at = text.rfind("\n" + start);
  if (at == std::string::npos) return "(no line starting with " + start + ")";
  size_t end = text.find('\n', at + 1);
  std::string line = text.substr(at + 1, end - at - 1);
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

TEST_F(Inspect, RowsHoldEveryFieldInEachFormat) {
  struct Case {
    const char* file;
    OutputFormat format;
    const char* start;
    const char* line;
  };
  const Case cases[] = {
      {"VALLE_9.dat", OutputFormat::kText, "    91",
       "    91     1  signal               30      40       0       3           0             0"
       "            0         14           120           100"},
      {"VALLE_9.dat", OutputFormat::kText, "    24",
       "    24     6  speedBoard         1400    1500    1500       0           0             0"
       "            0         14           120           100"},
      {"VALLE_9.dat", OutputFormat::kText, "     7",
       "     7     9                       -7       0       0       0           0             0"
       "            0         14           120           100"},
      {"VALLE_9.dat", OutputFormat::kCsv, "91,", "91,1,signal,30,40,0,3,0,0,0,14,120,100"},
      {"VALLE_9.dat", OutputFormat::kCsv, "24,",
       "24,6,speedBoard,1400,1500,1500,0,0,0,0,14,120,100"},
      {"VALLE_9.dat", OutputFormat::kCsv, "7,", "7,9,,-7,0,0,0,0,0,0,14,120,100"},
      {"VALLE_9.dat", OutputFormat::kJson, "{\"cell\":91,",
       "{\"cell\":91,\"kind\":1,\"kindName\":\"signal\",\"valueA\":30,\"valueB\":40,\"valueC\":0,"
       "\"valueD\":3,\"signalTime\":0,\"approachCode\":0,\"sceneryCode\":0,\"lineSpeed\":14,"
       "\"gradientCode\":120,\"adhesionCode\":100},"},
      {"VALLE_9.dat", OutputFormat::kJson, "{\"cell\":7,",
       "{\"cell\":7,\"kind\":9,\"kindName\":null,\"valueA\":-7,\"valueB\":0,\"valueC\":0,"
       "\"valueD\":0,\"signalTime\":0,\"approachCode\":0,\"sceneryCode\":0,\"lineSpeed\":14,"
       "\"gradientCode\":120,\"adhesionCode\":100},"},
      {"VALLE_9.sim", OutputFormat::kText, "    85",
       "    85     0            0            0            0      0  VALLE - MONTE                "
       "610       0       0       0       0      0      0      0      0       123456"},
      {"VALLE_9.sim", OutputFormat::kText, "     1",
       "     1     8         -500            0            0      0  CAF\xC3\x89 \"DEL\" PONTE, "
       "\xE2\x82\xAC            0       0       0       0       0      0      0      0      0      "
       "      0"},
      {"VALLE_9.sim", OutputFormat::kCsv, "85,",
       "85,0,0,0,0,0,VALLE - MONTE,610,0,0,0,0,0,0,0,0,123456"},
      {"VALLE_9.sim", OutputFormat::kCsv, "1,",
       "1,8,-500,0,0,0,\"CAF\xC3\x89 \"\"DEL\"\" PONTE, \xE2\x82\xAC\",0,0,0,0,0,0,0,0,0,0"},
      {"VALLE_9.sim", OutputFormat::kJson, "{\"record\":85,",
       "{\"record\":85,\"kind\":0,\"zoneStart\":0,\"zoneEnd\":0,\"position\":0,\"flagA\":0,"
       "\"name\":\"VALLE - MONTE\",\"wordA\":610,\"wordB\":0,\"wordC\":0,\"wordD\":0,\"wordE\":0,"
       "\"byteA\":0,\"byteB\":0,\"byteC\":0,\"byteD\":0,\"timeOfDay\":123456},"},
      {"VALLE_9.sim", OutputFormat::kJson, "{\"record\":1,",
       "{\"record\":1,\"kind\":8,\"zoneStart\":-500,\"zoneEnd\":0,\"position\":0,\"flagA\":0,"
       "\"name\":\"CAF\xC3\x89 \\\"DEL\\\" PONTE, \xE2\x82\xAC\",\"wordA\":0,\"wordB\":0,"
       "\"wordC\":0,\"wordD\":0,\"wordE\":0,\"byteA\":0,\"byteB\":0,\"byteC\":0,\"byteD\":0,"
       "\"timeOfDay\":0},"},
      {"VALLE_linea.dat", OutputFormat::kText, "   2301",
       "   2301                 0.003                  2301"},
      {"VALLE_linea.dat", OutputFormat::kText, "      1",
       "      1                     0                     1"},
      {"VALLE_linea.dat", OutputFormat::kText, "   2302", "   2302"},
      {"VALLE_linea.dat", OutputFormat::kCsv, "2301,", "2301,0.003,2301"},
      {"VALLE_linea.dat", OutputFormat::kCsv, "2303,", "2303,,"},
      {"VALLE_linea.dat", OutputFormat::kJson, "{\"metre\":2301,",
       "{\"metre\":2301,\"x\":0.003,\"y\":2301},"},
      {"VALLE_linea.dat", OutputFormat::kJson, "{\"metre\":2303,",
       "{\"metre\":2303,\"x\":null,\"y\":null}"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(line_starting(inspect(c.file, c.format), c.start), c.line)
        << c.file << " " << static_cast<int>(c.format);
  }
}

TEST_F(Inspect, OneRowPerElementAndAHeader) {
  struct Case {
    const char* file;
    size_t rows;
  };
  for (const Case c :
       {Case{"VALLE_9.dat", 100}, Case{"VALLE_9.sim", 87}, Case{"VALLE_linea.dat", 2304}}) {
    std::string text = inspect(c.file, OutputFormat::kText);
    std::string csv = inspect(c.file, OutputFormat::kCsv);
    std::string json = inspect(c.file, OutputFormat::kJson);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), c.rows + 1) << c.file;
    EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), c.rows + 1) << c.file;
    EXPECT_EQ(std::count(json.begin(), json.end(), '\n'), c.rows + 2) << c.file;
    EXPECT_EQ(json.substr(0, 2), "[\n");
    EXPECT_EQ(json.substr(json.size() - 4), "}\n]\n");
  }
  EXPECT_EQ(inspect("VALLE_linea.dat", OutputFormat::kCsv).substr(0, 8), "metre,x,");
}

TEST_F(Inspect, KindFlagOverridesTheName) {
  std::filesystem::copy_file(dir_.path() / "VALLE_9.sim", dir_.path() / "stations.bin");
  std::string rows = inspect("stations.bin", OutputFormat::kCsv, FileKind::kStations);
  EXPECT_EQ(line_starting(rows, "85,").substr(0, 22), "85,0,0,0,0,0,VALLE - M");
}

TEST_F(Inspect, RefusesBytesThatDoNotFitTheKind) {
  std::string cells = dir_.read("VALLE_9.dat");
  std::string stations = dir_.read("VALLE_9.sim");
  std::string plan = dir_.read("VALLE_linea.dat");
  struct Case {
    std::string bytes;
    FileKind kind;
    const char* message;
  };
  const Case cases[] = {
      {"", FileKind::kCells, "0 bytes are not a whole, non-zero number of 15-byte cells"},
      {cells + "x", FileKind::kCells,
       "1501 bytes are not a whole, non-zero number of 15-byte cells"},
      {stations.substr(0, 40), FileKind::kStations,
       "record 1, from byte 34, is cut short by the end of the file"},
      {stations + std::string(34, '\0'), FileKind::kStations,
       "34 bytes follow record 86, the last one"},
      {plan.substr(0, plan.size() - 2), FileKind::kPlan,
       "4607 elements do not make two equal, non-empty halves"},
      {plan.substr(0, 9), FileKind::kPlan, "the element at byte 8 is cut short"},
      {std::string("\x02\0\0\0\x07\0", 6), FileKind::kPlan,
       "the element at byte 4 has the tag 7, not 0, 2 or 5"},
      {"", FileKind::kPlan, "0 elements do not make two equal, non-empty halves"},
      // Cell 0's adhesion, 100, reads as the first name's length.
      {cells, FileKind::kStations, "record 1, from byte 134, is cut short by the end of the file"},
  };
  for (const Case& c : cases) {
    dir_.write("bad", c.bytes);
    std::ostringstream out, err;
    EXPECT_EQ(inspect_file({dir_.path() / "bad", c.kind, OutputFormat::kJson}, out, err), 1);
    EXPECT_EQ(out.str(), "");
    std::string what = std::string(kind_word(c.kind)) == "cells" ? "a cell file"
                       : c.kind == FileKind::kStations           ? "a station file"
                                                                 : "a plan file";
    EXPECT_EQ(err.str(), "scenario-compiler inspect: error: \"" + (dir_.path() / "bad").string() +
                             "\" is not " + what + ": " + c.message + "\n");
  }
}

TEST(InspectCommandLine, FlagsStatusesAndMessages) {
  TempDir dir;
  CompilerState s = small_scenario();
  write_cell_file(s.cells, dir.path() / "VALLE_9.dat");
  dir.write("notes.txt", "x");
  struct Case {
    std::vector<std::string> args;
    int status;
    const char* out_start;
    const char* err_regex;
  };
  const Case cases[] = {
      {{"inspect", "VALLE_9.dat", "--format", "csv"}, 0, "cell,kind,kindName,valueA", ""},
      {{"inspect", "--format", "json", "--kind", "cells", "VALLE_9.dat"}, 0, "[\n{\"cell\":0,", ""},
      {{"inspect", "VALLE_9.dat", "--format", "xml"}, 2, "", "(.|\n)*--format(.|\n)*"},
      {{"inspect", "VALLE_9.dat", "--kind", "cell"}, 2, "", "(.|\n)*--kind(.|\n)*"},
      {{"inspect", "notes.txt"},
       2,
       "",
       "scenario-compiler inspect: error: cannot tell the kind of \"notes.txt\" from its name: "
       "give --kind cells, stations or plan\n"},
      {{"inspect", "absent.dat"},
       1,
       "",
       "scenario-compiler inspect: error: cannot read \"absent.dat\": No such file or directory\n"},
      {{"inspect", ".", "--kind", "cells"},
       1,
       "",
       "scenario-compiler inspect: error: \".\" is a directory\n"},
      {{"inspect", "notes.txt", "--kind", "plan"},
       1,
       "",
       "scenario-compiler inspect: error: \"notes.txt\" is not a plan file: the element at byte 0 "
       "is cut short\n"},
  };
  for (const Case& c : cases) {
    ProgramRun run = run_program(c.args, dir.path());
    EXPECT_EQ(run.status, c.status) << c.args[1] << " " << run.err;
    EXPECT_EQ(run.out.substr(0, std::string(c.out_start).size()), c.out_start) << c.args[1];
    EXPECT_TRUE(std::regex_match(run.err, std::regex(c.err_regex))) << run.err;
  }
}

}  // namespace
}  // namespace sc

namespace sc {
namespace {

// Zero bytes without end, counting how many were taken.
class EndlessZeros : public std::streambuf {
 public:
  size_t taken = 0;

 protected:
  int_type underflow() override {
    taken += chunk_.size();
    setg(chunk_.data(), chunk_.data(), chunk_.data() + chunk_.size());
    return 0;
  }

 private:
  std::array<char, 4096> chunk_{};
};

TEST(InspectStandardInput, AnEndlessStreamIsCutJustPastTheLargestFile) {
  EndlessZeros zeros;
  std::istream in(&zeros);
  std::ostringstream out;
  std::ostringstream err;
  EXPECT_EQ(inspect_file({"-", std::nullopt, OutputFormat::kText}, in, out, err), 1);
  EXPECT_LE(zeros.taken, kMaxFileBytes + (1 << 20)) << "read on past the limit";
  EXPECT_GT(zeros.taken, kMaxFileBytes);
  EXPECT_NE(err.str().find("standard input holds more than 64 MiB"), std::string::npos)
      << err.str();
  EXPECT_EQ(out.str(), "");
}

}  // namespace
}  // namespace sc
