// The diff command run as an author runs it: two compiles of the example
// route, one of them changed, compared by cell file or by directory.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "support/build_paths.h"
#include "support/run_program.h"
#include "support/temp_dir.h"

namespace sc {
namespace {

const char* const kLine = "VALDORA_linea.txt";
const char* const kTrain = "VALDORA_7301-.txt";
// The compiled cell file: the train file's name without the "-" and with .dat.
const char* const kCells = "VALDORA_7301.dat";

// Compiles the example route into `dir`/`sub`, its train file with `from`
// replaced by `to`; returns the directory.
std::filesystem::path compile_example(const TempDir& dir, const std::string& sub,
                                      const std::string& from = "", const std::string& to = "") {
  // Each copy gets its own directory of sources, compiled in place so the outputs land beside
  // them.
  std::filesystem::path examples = std::filesystem::path(sc::source_dir()) / "examples";
  std::filesystem::path out = dir.path() / sub;
  std::filesystem::create_directories(out);
  std::filesystem::copy_file(examples / kLine, out / kLine);
  std::string train = read_file(examples / kTrain);
  // "from" must occur in the train file: find would give npos and replace would throw. Only its
  // first occurrence is changed.
  if (!from.empty()) train.replace(train.find(from), from.size(), to);
  dir.write(sub + "/" + kTrain, train);
  ProgramRun run = run_program({"compile", "-q", kLine, kTrain}, out);
  EXPECT_EQ(run.status, 0) << run.err;
  return out;
}

// Three compiles shared by every test, made once: "old" and "same" are identical, and "new" moves
// the signal at 8100 m to 8200 m.
class DiffCommand : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = new TempDir;
    compile_example(*dir_, "old");
    compile_example(*dir_, "same");
    compile_example(*dir_, "new", "segnale, 8100,", "segnale, 8200,");
  }
  static void TearDownTestSuite() { delete dir_; }
  // The absolute path of an entry in the shared directory, for passing to diff from any working
  // directory.
  static std::string at(const std::string& sub) { return (dir_->path() / sub).string(); }

  static TempDir* dir_;
};
TempDir* DiffCommand::dir_ = nullptr;

TEST_F(DiffCommand, SameScenariosPrintNothingAndGiveZero) {
  // One side is given as a cell file, the other as a directory; identical scenarios print nothing
  // and give status 0.
  ProgramRun run = run_program({"diff", at("old/") + kCells, at("same")});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "");
}

TEST_F(DiffCommand, ChangesAreLinesAndASummaryWithStatusOne) {
  ProgramRun run = run_program({"diff", at("old"), at("new/") + kCells});
  // Any difference gives status 1, with a line for each change and then a summary line.
  EXPECT_EQ(run.status, 1) << run.err;
  EXPECT_EQ(run.out,
            "km 8.100 signal moved to km 8.200 (cell 163 \u2192 165)\n"
            "1 change: 0 added, 0 removed, 1 moved, 0 changed\n");
  EXPECT_EQ(run.err, "");
}

TEST_F(DiffCommand, JsonListsTheSameChanges) {
  ProgramRun run = run_program({"diff", at("old"), at("new"), "--format", "json"});
  ASSERT_EQ(run.status, 1) << run.err;
  nlohmann::json doc = nlohmann::json::parse(run.out);
  ASSERT_EQ(doc["changes"].size(), 1u);
  const nlohmann::json& c = doc["changes"][0];
  EXPECT_EQ(c["kind"], "signal");
  EXPECT_EQ(c["change"], "moved");
  // "km" is a number, while "before" and "after" are the same positions as text with three
  // decimals.
  EXPECT_DOUBLE_EQ(c["km"].get<double>(), 8.1);
  EXPECT_EQ(c["before"], "8.100");
  EXPECT_EQ(c["after"], "8.200");
  EXPECT_EQ(c["text"], "km 8.100 signal moved to km 8.200 (cell 163 \u2192 165)");
  EXPECT_EQ(
      doc["summary"],
      (nlohmann::json{{"changes", 1}, {"added", 0}, {"removed", 0}, {"moved", 1}, {"changed", 0}}));
}

// Every failure to find a scenario gives status 2, an error line on stderr and nothing on stdout.
TEST_F(DiffCommand, TroubleIsStatusTwoWithAMessage) {
  TempDir scratch;
  std::filesystem::path two = compile_example(scratch, "two");
  // "two" holds two complete scenarios, each with its .dat and .sim; "lone" holds a cell file
  // without its .sim.
  std::filesystem::copy_file(two / kCells, two / "VALDORA_7302.dat");
  std::filesystem::copy_file(two / "VALDORA_7301.sim", two / "VALDORA_7302.sim");
  std::filesystem::path lone = scratch.path() / "lone";
  std::filesystem::create_directories(lone);
  std::filesystem::copy_file(two / kCells, lone / kCells);
  struct Trouble {
    std::string side;
    std::string says;
  };
  const Trouble cases[] = {
      {at("nowhere"), "no such file or directory"},
      {two.string(), "holds 2 compiled scenarios: \"VALDORA_7301.dat\" \"VALDORA_7302.dat\""},
      {scratch.path().string(), "holds no compiled scenario"},
      {at("old/VALDORA_7301.sim"), "is not a compiled scenario: give its cell file"},
      {(lone / kCells).string(), "its station file"},
  };
  for (const Trouble& t : cases) {
    ProgramRun run = run_program({"diff", at("old"), t.side});
    EXPECT_EQ(run.status, 2) << t.side;
    EXPECT_EQ(run.out, "") << t.side;
    EXPECT_NE(run.err.find("scenario-compiler diff: error: "), std::string::npos) << run.err;
    EXPECT_NE(run.err.find(t.says), std::string::npos) << run.err;
  }
  // Once "lone" has a .sim that does not parse as a station file, that file is named instead of
  // being reported missing.
  scratch.write("lone/" + std::string("VALDORA_7301.sim"), "not a station file");
  ProgramRun misfit = run_program({"diff", (lone / kCells).string(), at("old")});
  EXPECT_EQ(misfit.status, 2);
  EXPECT_NE(misfit.err.find("is not a station file"), std::string::npos) << misfit.err;
}

}  // namespace
}  // namespace sc
