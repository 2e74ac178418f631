// The built-in run's files, decoded by inspect in every format: the fields
// that the run fixes must come out as they are.
#include <gtest/gtest.h>

#include <regex>
#include <sstream>

#include "support/build_paths.h"
#include "support/run_program.h"
#include "support/temp_dir.h"
#include "tools/commands/inspect_command.h"

namespace sc {
namespace {

const std::string kStem = "BRENTAVO RUDUZO - SELMO";

// The one line of `rows` that matches `row`, the row's start.
std::string find_row(const std::string& rows, const std::regex& row) {
  std::istringstream in(rows);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (std::regex_search(line, row, std::regex_constants::match_continuous)) return line;
  }
  return "(no row)";
}

TEST(InspectBuiltIn, FixedFieldsInEveryFormat) {
  TempDir dir;
  std::filesystem::copy_file(sc::program_path(), dir.path() / "scenario-compiler");
  ProgramRun run = run_program({}, dir.path(), dir.path() / "scenario-compiler");
  ASSERT_EQ(run.status, 0) << run.err;

  struct Case {
    std::string file;
    OutputFormat format;
    const char* row;   // picks the row
    const char* want;  // the whole row
  };
  const std::string cells = kStem + "_40517.dat";
  const std::string stations = kStem + "_40517.sim";
  const std::string plan = kStem + "_linea.dat";
  const Case cases[] = {
      {cells, OutputFormat::kText, " *91 ", " *91 +1 +signal +30 +40 +0 +3( +\\d+){6}"},
      {cells, OutputFormat::kCsv, "91,", "91,1,signal,30,40,0,3(,\\d+){6}"},
      {cells, OutputFormat::kJson, "\\{\"cell\":91,",
       "\\{\"cell\":91,\"kind\":1,\"kindName\":\"signal\",\"valueA\":30,\"valueB\":40,"
       "\"valueC\":0,\"valueD\":3,.*\\},"},
      {cells, OutputFormat::kText, " *24 ", " *24 +6 +speedBoard +1400 +1500 +1500( +\\d+){7}"},
      {cells, OutputFormat::kCsv, "24,", "24,6,speedBoard,1400,1500,1500(,\\d+){7}"},
      {cells, OutputFormat::kJson, "\\{\"cell\":24,",
       "\\{\"cell\":24,\"kind\":6,\"kindName\":\"speedBoard\",\"valueA\":1400,\"valueB\":1500,"
       "\"valueC\":1500,.*\\},"},
      {stations, OutputFormat::kText, " *85 ",
       " *85( +-?\\d+){5}  BRENTAVO RUDUZO - SELMO +610( +-?\\d+){9}"},
      {stations, OutputFormat::kCsv, "85,",
       "85(,-?\\d+){5},BRENTAVO RUDUZO - SELMO,610(,-?\\d+){9}"},
      {stations, OutputFormat::kJson, "\\{\"record\":85,",
       "\\{\"record\":85,.*\"name\":\"BRENTAVO RUDUZO - SELMO\",\"wordA\":610,.*\\},"},
      {plan, OutputFormat::kText, " *2301 ", " *2301 +0\\.003 +2301"},
      {plan, OutputFormat::kCsv, "2301,", "2301,0\\.003,2301"},
      {plan, OutputFormat::kJson, "\\{\"metre\":2301,",
       "\\{\"metre\":2301,\"x\":0\\.003,\"y\":2301\\},"},
  };
  for (const Case& c : cases) {
    std::ostringstream out, err;
    ASSERT_EQ(inspect_file({dir.path() / c.file, std::nullopt, c.format}, out, err), 0)
        << err.str();
    std::string row = find_row(out.str(), std::regex(c.row));
    EXPECT_TRUE(std::regex_match(row, std::regex(c.want))) << c.file << ": " << row;
  }
}

}  // namespace
}  // namespace sc
