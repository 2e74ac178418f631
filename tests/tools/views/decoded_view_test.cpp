/*
 * Tests the decoded views of compiled files: the wording for approach codes and for what a station
 * record is used for, then the whole built-in cell file decoded as text, CSV and JSON. The
 * DecodedBuiltIn suite runs a copy of the program once, with no arguments, in a temporary
 * directory, and reads the built-in cell file from there. Each test decodes that file with
 * inspect_file, and line_of picks single rows out of the output. The expected rows check that line
 * speeds and gradients come out in km/h and per mille.
 */
#include "tools/views/decoded_view.h"

#include <gtest/gtest.h>

#include <regex>
#include <sstream>

#include "support/build_paths.h"
#include "support/run_program.h"
#include "support/temp_dir.h"
#include "tools/commands/inspect_command.h"

namespace sc {
namespace {

TEST(DescribeApproachCode, NamesWhatWroteIt) {
  struct Case {
    uint8_t code;
    const char* want;
  };
  // In these cases, 31 to 34 and 62 are signal codes whose last digit gives the distance in
  // hundreds of metres, and 81 and 84 are station codes counting cells. 0 gives an empty string,
  // and 35 and 7, which fit neither form, are printed as the bare number.
  const Case cases[] = {
      {0, ""},
      {31, "signal sx=1 dx=0, 100 m before"},
      {34, "signal sx=1 dx=0, 400 m before"},
      {62, "signal sx=2 dx=0, 200 m before"},
      {81, "station, 1 cell before the mark"},
      {84, "station, 4 cells before the mark"},
      {35, "35"},
      {7, "7"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(describe_approach_code(c.code), c.want) << int{c.code};
  }
}

TEST(RecordUse, TellsStationsFromSignboardsAndTheFixedRecords) {
  StationRecord station;
  station.position = 6600;
  station.name = "BRENTAVO CENTRALE";
  StationRecord signboard;
  signboard.name = "(CULMINE  )(Km.86+857)";
  StationRecord empty;
  // A record with a position is a station, and one with only a name is a signboard. An empty
  // record reads "empty" at 30 and 0, but indices 81, 84, 85 and 86 are named for their fixed use
  // even when empty.
  EXPECT_EQ(record_use(station, 2), "station");
  EXPECT_EQ(record_use(signboard, 50), "signboard");
  EXPECT_EQ(record_use(empty, 30), "empty");
  EXPECT_EQ(record_use(empty, 0), "empty");
  EXPECT_EQ(record_use(empty, 81), "kilometre posts");
  EXPECT_EQ(record_use(empty, 84), "train");
  EXPECT_EQ(record_use(empty, 85), "route");
  EXPECT_EQ(record_use(empty, 86), "scenario");
}

// The built-in cell file, decoded in each format: line speeds in km/h and
// gradients in per mille, as the built-in sources give them (70 km/h from
// 0 m, 30 km/h from 29900 m; +20 per mille from 2100 m, -22 from 21200 m).
class DecodedBuiltIn : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The directory is shared by every test in the suite and lives until TearDownTestSuite deletes
    // it. The program is copied in and run there so the files it writes land in that directory.
    dir_ = new TempDir;
    std::filesystem::copy_file(sc::program_path(), dir_->path() / "scenario-compiler");
    ProgramRun run = run_program({}, dir_->path(), dir_->path() / "scenario-compiler");
    ASSERT_EQ(run.status, 0) << run.err;
  }
  static void TearDownTestSuite() { delete dir_; }

  static std::string decoded(OutputFormat format) {
    std::ostringstream out, err;
    std::filesystem::path cells = dir_->path() / "BRENTAVO RUDUZO - SELMO_40517.dat";
    // inspect_file must return 0; its error text is shown if it does not.
    EXPECT_EQ(inspect_file({cells, std::nullopt, format, true}, out, err), 0) << err.str();
    return out.str();
  }

  static TempDir* dir_;
};
TempDir* DecodedBuiltIn::dir_ = nullptr;

std::string line_of(const std::string& rows, size_t index) {
  std::istringstream in(rows);
  std::string line;
  for (size_t i = 0; i <= index && std::getline(in, line); ++i) {
  }
  // Drops the CR of CSV's CR LF endings so the same helper serves text and CSV.
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

TEST_F(DecodedBuiltIn, TextShowsKmhAndPerMille) {
  std::string text = decoded(OutputFormat::kText);
  EXPECT_TRUE(std::regex_match(line_of(text, 0),
                               std::regex(" *cell +metre +kind +object +approach +scenery +"
                                          "lineSpeedKmh +gradientPerMille +adhesion")))
      << line_of(text, 0);
  // Worked: cell 100 is at 100 * 50 = 5000 m. Its object and approach columns are blank, so
  // scenery 0 follows free directly.
  EXPECT_TRUE(std::regex_match(line_of(text, 101), std::regex(" *100 +5000 +free +0 +70 +20 +100")))
      << line_of(text, 101);
  EXPECT_TRUE(std::regex_match(
      line_of(text, 425), std::regex(" *424 +21200 +slowdownWarning +65 km/h +0 +70 +-22 +100")))
      << line_of(text, 425);
  EXPECT_TRUE(
      std::regex_match(line_of(text, 601), std::regex(" *600 +30000 +free +0 +30 +-22 +100")))
      << line_of(text, 601);
}

TEST_F(DecodedBuiltIn, CsvShowsKmhAndPerMille) {
  std::string csv = decoded(OutputFormat::kCsv);
  EXPECT_EQ(line_of(csv, 0),
            "cell,metre,kind,object,approach,scenery,lineSpeedKmh,gradientPerMille,adhesion");
  // In CSV, the blank object and approach columns are empty fields between commas, not missing
  // columns.
  EXPECT_EQ(line_of(csv, 101), "100,5000,free,,,0,70,20,100");
  EXPECT_EQ(line_of(csv, 425), "424,21200,slowdownWarning,65 km/h,,0,70,-22,100");
  EXPECT_EQ(line_of(csv, 601), "600,30000,free,,,0,30,-22,100");
  EXPECT_EQ(line_of(csv, 92),
            "91,4550,signal,sx=1 s1=3 s2=4 s3=0 rapp=0 dx=0 d1=0 d2=0 d3=0,,0,"
            "70,20,100");
}

// A JSON reader takes the rows as they are: the values come out of jq.
TEST_F(DecodedBuiltIn, JsonParsesAndShowsKmhAndPerMille) {
  std::string json = decoded(OutputFormat::kJson);
  dir_->write("cells.json", json);
  ASSERT_TRUE(std::filesystem::exists("/usr/bin/jq")) << "jq is installed by scripts/setup.sh";
  // The JSON array has no header row and jq indexes it from 0, so elements 100, 424 and 600 are
  // those cells. The first output line, length, is the row count.
  ProgramRun jq = run_program(
      {"-r", "length, (.[100, 424, 600] | \"\\(.cell) \\(.lineSpeedKmh) \\(.gradientPerMille)\")",
       "cells.json"},
      dir_->path(), "/usr/bin/jq");
  EXPECT_EQ(jq.status, 0) << jq.err;
  EXPECT_EQ(jq.out, "2141\n100 70 20\n424 70 -22\n600 30 -22\n");
}

}  // namespace
}  // namespace sc
