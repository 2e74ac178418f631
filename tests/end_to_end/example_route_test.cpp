// The example route in examples/, written from the authoring guide alone:
// it compiles cleanly, and what it says is where it was put.
#include <gtest/gtest.h>

#include <sstream>

#include "support/build_paths.h"
#include "support/run_program.h"
#include "support/temp_dir.h"

namespace sc {
namespace {

const char* const kLine = "VALDORA_linea.txt";
const char* const kTrain = "VALDORA_7301-.txt";

class ExampleRoute : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = new TempDir;
    std::filesystem::path examples = std::filesystem::path(sc::source_dir()) / "examples";
    for (const char* name : {kLine, kTrain}) {
      std::filesystem::copy_file(examples / name, dir_->path() / name);
    }
    compile_ = new ProgramRun(run_program({"compile", kLine, kTrain}, dir_->path()));
  }
  static void TearDownTestSuite() {
    delete compile_;
    delete dir_;
  }

  // Decoded CSV rows of a compiled file, without line ends, header first.
  static std::vector<std::string> rows(const std::string& file) {
    ProgramRun run = run_program({"inspect", file, "--decoded", "--format", "csv"}, dir_->path());
    EXPECT_EQ(run.status, 0) << run.err;
    std::vector<std::string> lines;
    std::istringstream in(run.out);
    for (std::string line; std::getline(in, line);) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines.push_back(line);
    }
    return lines;
  }

  static TempDir* dir_;
  static ProgramRun* compile_;
};
TempDir* ExampleRoute::dir_ = nullptr;
ProgramRun* ExampleRoute::compile_ = nullptr;

TEST_F(ExampleRoute, CompilesWithNoErrorAndNoWarning) {
  EXPECT_EQ(compile_->status, 0) << compile_->err;
  std::istringstream err(compile_->err);
  for (std::string line; std::getline(err, line);) {
    EXPECT_EQ(line.find("error"), std::string::npos) << line;
    EXPECT_EQ(line.find("warning"), std::string::npos) << line;
  }
  for (const char* file : {"VALDORA_7301.dat", "VALDORA_7301.sim", "VALDORA_linea.dat"}) {
    EXPECT_TRUE(dir_->exists(file)) << file;
  }
}

TEST_F(ExampleRoute, StationsStandWhereTheyWerePut) {
  std::vector<std::string> stations = rows("VALDORA_7301.sim");
  ASSERT_EQ(stations.size(), 88u);
  EXPECT_EQ(stations[2], "1,station,VALDORA,8,0,-400,400,07:45:00,values 1 0 0 4 1 0 2 1 1 1");
  EXPECT_EQ(stations[3],
            "2,station,BORGO PIEVE,12,10000,9700,10300,07:56:00,values 1 0 0 4 1 0 2 1 1 99");
  EXPECT_EQ(stations[4],
            "3,station,MONTALTO,2,19800,19600,20000,08:09:00,values 1 0 0 1 1 0 2 1 1 1");
  EXPECT_EQ(stations[5], "4,empty,,,,,,,");
  // The signboard whose text holds a comma keeps it whole.
  EXPECT_EQ(stations[81],
            "80,signboard,\"(GALLERIA DEL   )(COLLE, LATO SUD)(Mt.600 Km.14+900)\",,,,,,");

  std::vector<std::string> cells = rows("VALDORA_7301.dat");
  for (size_t mark : {7u, 205u, 399u}) {
    EXPECT_EQ(cells[mark + 1].substr(0, cells[mark + 1].find(",station record")),
              std::to_string(mark) + "," + std::to_string(mark * 50) + ",stationMark")
        << mark;
  }
}

// The slowdown at 14000 m, 50 km/h over 500 m: its warning 1200 m before,
// its start and end cells, and the automatic speed points around it.
TEST_F(ExampleRoute, SlowdownCellsAndTheirSpeedPoints) {
  std::vector<std::string> cells = rows("VALDORA_7301.dat");
  ASSERT_EQ(cells.size(), 542u);  // cells 0 to 540 and the header
  auto object_of = [&cells](size_t cell) {
    const std::string& row = cells[cell + 1];
    size_t kind = row.find(',', row.find(',') + 1) + 1;
    size_t object_end = row.find(',', row.find(',', kind) + 1);
    return row.substr(kind, object_end - kind);
  };
  EXPECT_EQ(object_of(257), "slowdownWarning,50 km/h");
  EXPECT_EQ(object_of(281), "slowdownStart,50 km/h f_tt=1");
  EXPECT_EQ(object_of(291), "slowdownEnd,50 km/h f_tt=1");
  for (size_t point : {246u, 263u, 270u, 276u, 289u, 296u}) {
    EXPECT_EQ(object_of(point), "speedPoint,180 km/h") << point;
  }
  int speed_points = 0;
  for (size_t c = 0; c + 1 < cells.size(); ++c)
    speed_points += object_of(c) == "speedPoint,180 km/h";
  EXPECT_EQ(speed_points, 6);
}

TEST_F(ExampleRoute, GradientsRiseAndFall) {
  std::vector<std::string> cells = rows("VALDORA_7301.dat");
  auto gradient_of = [&cells](size_t cell) {
    const std::string& row = cells[cell + 1];
    size_t end = row.rfind(',');
    size_t start = row.rfind(',', end - 1) + 1;
    return std::stoi(row.substr(start, end - start));
  };
  struct Case {
    size_t cell;
    int per_mille;
  };
  const Case cases[] = {{0, 0},    {29, 0},    {30, 6},    {59, 6},    {60, 12},
                        {100, 12}, {119, 12},  {120, 18},  {159, 18},  {160, 0},
                        {179, 0},  {180, -10}, {249, -10}, {250, -16}, {299, -16},
                        {300, -6}, {349, -6},  {350, 0},   {537, 0}};
  for (const Case& c : cases) EXPECT_EQ(gradient_of(c.cell), c.per_mille) << c.cell;
}

// Curves both ways: the heading after the right-hand curve at 2000 m is
// 300 m x 0.001 = 0.3 rad to the right; the left-hand one at 3500 m turns it
// back by 250 m x 0.002 = 0.5 rad.
TEST_F(ExampleRoute, CurvesTurnBothWays) {
  std::vector<std::string> plan = rows("VALDORA_linea.dat");
  ASSERT_EQ(plan.size(), 27002u);
  auto heading_of = [&plan](size_t metre) {
    return std::stod(plan[metre + 1].substr(plan[metre + 1].rfind(',') + 1));
  };
  EXPECT_EQ(heading_of(2000), 0.0);
  EXPECT_NEAR(heading_of(2400), 17.189, 0.001);
  EXPECT_NEAR(heading_of(3800), 17.189 - 28.648, 0.01);
}

}  // namespace
}  // namespace sc
