#include "driver/compile.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "model/binary_files.h"
#include "platform/atomic_file.h"
#include "support/temp_dir.h"

namespace sc {
namespace {

TEST(Compile, PlanFileOnlyWhenThePlanIsEnabled) {
  TempDir dir;
  ScenarioFiles files{dir.path(), "r", "1"};
  CompilerState state;
  state.cells.resize(10);
  state.cells[1].value_a = 5121;
  state.stations[kRouteRecord].word_a = 610;

  write_binary_files(state, files);
  EXPECT_EQ(dir.entries(), (std::vector<std::string>{"r_1.dat", "r_1.sim"}));
  EXPECT_EQ(dir.read("r_1.dat"), encode_cells(state.cells));
  EXPECT_EQ(dir.read("r_1.sim"), encode_stations(state.stations));

  dir.write("r_linea.dat", "older plan");
  write_binary_files(state, files);
  EXPECT_EQ(dir.read("r_linea.dat"), "older plan");

  state.plan.start(1);
  state.plan.set_start_point(1, 0, 1);
  write_binary_files(state, files);
  EXPECT_EQ(dir.read("r_linea.dat"), encode_plan(state.plan));
  EXPECT_EQ(dir.entries(), (std::vector<std::string>{"r_1.dat", "r_1.sim", "r_linea.dat"}));
}

const char* const kLine = "[generale]\r\nlunghezza percorso, 10000\r\n[x]\r\n";
const char* const kTrain = "[generale]\r\nvelocita, 0, 50\r\n";

struct Outcome {
  int status = -1;
  std::string err;
  std::vector<std::string> written;
};

// Compiles the two texts as route "r", scenario "1", into a fresh directory.
Outcome compile_in(const char* line, const char* train, CompileJob job = {}) {
  TempDir dir;
  std::ostringstream err;
  auto ui = make_terminal_ui(err);
  MemorySourceFiles sources(line, train);
  job.output = ScenarioFiles{dir.path(), "r", "1"};
  job.route_name = "r";
  job.scenario_code = "1";
  Outcome out;
  out.status = compile_and_write(job, sources, *ui, err);
  out.err = err.str();
  out.written = dir.entries();
  return out;
}

TEST(Compile, CompileAndWriteEndsWithTheExitStatusOfItsRun) {
  const std::vector<std::string> all = {"r_1.dat", "r_1.sim", "r_linea.dat"};
  Outcome clean = compile_in(kLine, kTrain);
  EXPECT_EQ(clean.status, 0);
  EXPECT_EQ(clean.err, "Attendere\n");
  EXPECT_EQ(clean.written, all);

  Outcome recorded =
      compile_in(kLine, "[generale]\r\nabbattimento, 1000, 60\r\nabbattimento, 1000, 60\r\n");
  EXPECT_EQ(recorded.status, 3);
  EXPECT_EQ(recorded.err,
            "Attendere\n"
            "train.txt:3:15: error: speed reduction on an occupied cell: cell 20 already holds a "
            "speed reduction; the loader stops here, at the last line of this file [E7 at 1000 m]\n"
            "    abbattimento, 1000, 60\n"
            "                  ^\n"
            "train.txt:2:15: note: the speed reduction here took cell 20 first\n"
            "    abbattimento, 1000, 60\n"
            "                  ^\n");
  EXPECT_EQ(recorded.written, all);

  Outcome stopped = compile_in("", kTrain);
  EXPECT_EQ(stopped.status, 1);
  EXPECT_EQ(stopped.written, std::vector<std::string>{});
}

// An empty line source would stop the run with error 102 if it were loaded.
TEST(Compile, TheFirstStepRunsBeforeLoadingUnderTheSameGuard) {
  CompileJob job;
  job.first = [] { throw FileError("r_linea.txt", "No space left on device"); };
  job.file_failure_prefix = "scenario-compiler run: error: ";
  Outcome failed = compile_in("", kTrain, job);
  EXPECT_EQ(failed.status, 1);
  EXPECT_EQ(failed.err,
            "Attendere\nscenario-compiler run: error: cannot write \"r_linea.txt\": No space "
            "left on device\n");
  EXPECT_EQ(failed.written, std::vector<std::string>{});
}

}  // namespace
}  // namespace sc
