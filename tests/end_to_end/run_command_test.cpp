// `run [--out DIR]`: the one-shot run, written into a chosen directory byte
// for byte as the no-argument run writes beside the program.
#include <gtest/gtest.h>

#include <algorithm>

#include "support/build_paths.h"
#include "support/run_program.h"
#include "support/temp_dir.h"

namespace sc {
namespace {

const std::string kStem = "BRENTAVO RUDUZO - SELMO";
const std::string kLineSource = kStem + "_linea.txt";
const std::string kNote = "; \"scenario-compiler run --out DIR\" writes the files into DIR instead";
const std::vector<std::string> kWritten = {kStem + "_40517.dat",
                                           kStem + "_40517.sim",
                                           kStem + "_40517_note.txt",
                                           kStem + "_40517_rallentamenti.txt",
                                           kStem + "_40517_scheda_treno.txt",
                                           kStem + "_linea.dat"};

class RunCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::copy_file(sc::program_path(), program_dir_.path() / "scenario-compiler");
  }
  ProgramRun run(const std::vector<std::string>& args) {
    return run_program(args, cwd_.path(), program_dir_.path() / "scenario-compiler");
  }
  // The program's directory as the program itself sees it, links resolved.
  std::filesystem::path program_dir() const {
    return std::filesystem::canonical(program_dir_.path());
  }
  std::vector<std::string> written_beside_program() const {
    std::vector<std::string> names = program_dir_.entries();
    std::erase(names, "scenario-compiler");
    return names;
  }

  TempDir program_dir_;
  TempDir cwd_;
};

TEST_F(RunCommand, OutWritesTheNoArgumentRunsFilesByteForByte) {
  ProgramRun plain = run({});
  ASSERT_EQ(plain.status, 0) << plain.err;
  TempDir out;
  ProgramRun chosen = run({"run", "--out", out.path().string()});
  EXPECT_EQ(chosen.status, plain.status);
  EXPECT_EQ(chosen.err, plain.err);
  EXPECT_EQ(chosen.out, "");
  ASSERT_EQ(out.entries(), kWritten);
  ASSERT_EQ(written_beside_program(), kWritten);
  for (const std::string& name : kWritten) {
    // Not EXPECT_EQ: a 2 MB difference would flood the log.
    EXPECT_TRUE(out.read(name) == program_dir_.read(name)) << name << " differs";
  }
  EXPECT_TRUE(cwd_.entries().empty());
}

TEST_F(RunCommand, WithoutOutWritesBesideTheProgramAsTheNoArgumentRun) {
  TempDir out;
  ASSERT_EQ(run({"run", "--out", out.path().string()}).status, 0);
  ProgramRun r = run({"run"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "Attendere\n");
  ASSERT_EQ(written_beside_program(), kWritten);
  for (const std::string& name : kWritten) {
    EXPECT_TRUE(out.read(name) == program_dir_.read(name)) << name << " differs";
  }
  EXPECT_TRUE(cwd_.entries().empty());
}

TEST_F(RunCommand, RelativeOutIsCreatedUnderTheWorkingDirectory) {
  ProgramRun r = run({"run", "--out", "scenario/built-in"});
  EXPECT_EQ(r.status, 0) << r.err;
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(cwd_.path() / "scenario/built-in")) {
    names.push_back(e.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, kWritten);
  EXPECT_TRUE(written_beside_program().empty());
}

TEST_F(RunCommand, OutThatCannotBeADirectoryStopsBeforeTheRun) {
  cwd_.write("taken", "a file");
  ProgramRun r = run({"run", "--out", "taken/sub"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(
      r.err.rfind("scenario-compiler run: error: cannot make the directory \"taken/sub\": ", 0), 0u)
      << r.err;
  EXPECT_EQ(cwd_.entries(), std::vector<std::string>{"taken"});
}

TEST_F(RunCommand, ExtraArgumentIsAUsageError) {
  EXPECT_EQ(run({"run", "somewhere"}).status, 2);
  EXPECT_TRUE(written_beside_program().empty());
}

// Where a run cannot write a file, it stops with status 1 and names the file;
// only a run into the program's directory that fails at its first file adds
// how to write elsewhere.
TEST_F(RunCommand, MessageAddsRunOutOnlyWhenTheFirstFileBesideTheProgramFails) {
  TempDir out;
  struct Case {
    std::vector<std::string> args;
    bool into_program_dir;
    std::string blocked;
    bool with_note;
  };
  const Case cases[] = {
      {{}, true, kLineSource, true},
      {{"run"}, true, kLineSource, true},
      {{"run", "--out", out.path().string()}, false, kLineSource, false},
      {{}, true, kStem + "_40517_rallentamenti.txt", false},
  };
  for (const Case& c : cases) {
    std::filesystem::path dir = c.into_program_dir ? program_dir() : out.path();
    std::filesystem::create_directory(dir / c.blocked);
    ProgramRun r = run(c.args);
    std::string want = "cannot write \"" + (dir / c.blocked).string() + "\": Is a directory";
    if (c.with_note) want += kNote;
    EXPECT_EQ(r.status, 1) << c.blocked;
    EXPECT_EQ(r.err, "Attendere\n" + want + "\n") << c.blocked;
    std::filesystem::remove_all(dir / c.blocked);
    for (const auto& e : std::filesystem::directory_iterator(dir)) {
      if (e.path().filename() != "scenario-compiler") std::filesystem::remove(e.path());
    }
  }
}

}  // namespace
}  // namespace sc
