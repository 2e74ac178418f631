#include <gtest/gtest.h>

#include "support/build_paths.h"
#include "support/run_program.h"
#include "support/temp_dir.h"

namespace sc {
namespace {

const std::string kStem = "BRENTAVO RUDUZO - SELMO";

// export, then compile of what it wrote, must give the one-shot run's bytes.
TEST(ExportThenCompile, MatchesTheOneShotRunByteForByte) {
  TempDir one_shot;
  std::filesystem::copy_file(sc::program_path(), one_shot.path() / "scenario-compiler");
  ProgramRun run = run_program({}, one_shot.path(), one_shot.path() / "scenario-compiler");
  ASSERT_EQ(run.status, 0) << run.err;

  TempDir authored;
  ASSERT_EQ(run_program({"export", authored.path().string()}).status, 0);
  for (const char* doc :
       {"_40517_note.txt", "_40517_rallentamenti.txt", "_40517_scheda_treno.txt"}) {
    EXPECT_EQ(authored.read(kStem + doc), one_shot.read(kStem + doc)) << doc;
  }
  std::string line = authored.read(kStem + "_linea.txt");
  std::string train = authored.read(kStem + "_40517-.txt");

  ProgramRun compile =
      run_program({"compile", kStem + "_linea.txt", kStem + "_40517-.txt"}, authored.path());
  ASSERT_EQ(compile.status, 0) << compile.err;
  for (const char* bin : {"_40517.dat", "_40517.sim", "_linea.dat"}) {
    EXPECT_EQ(authored.read(kStem + bin), one_shot.read(kStem + bin)) << bin;
  }
  EXPECT_EQ(authored.read(kStem + "_linea.txt"), line);
  EXPECT_EQ(authored.read(kStem + "_40517-.txt"), train);
}

TEST(Export, MakesAMissingDirectoryWithItsParents) {
  TempDir dir;
  std::filesystem::path target = dir.path() / "a" / "b";
  ProgramRun run = run_program({"export", target.string()});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(read_file(target / (kStem + "_linea.txt")).substr(0, 12), "[generale]\r\n");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(target),
                          std::filesystem::directory_iterator()),
            5);
}

TEST(Export, RefusesToReplaceAnEditedFileUnlessForced) {
  TempDir dir;
  ASSERT_EQ(run_program({"export", "."}, dir.path()).status, 0);
  const std::string line = kStem + "_linea.txt";
  const std::string notes = kStem + "_40517_note.txt";
  std::string built_in = dir.read(line);
  dir.write(line, "my route\r\n");
  dir.write(notes, "my notes\r\n");

  ProgramRun refused = run_program({"export", "."}, dir.path());
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.err, "scenario-compiler export: error: not replacing \"./" + line + "\", \"./" +
                             notes +
                             "\": the contents differ from the built-in files; give --force "
                             "to replace them\n");
  EXPECT_EQ(dir.read(line), "my route\r\n");
  EXPECT_EQ(dir.read(notes), "my notes\r\n");

  ProgramRun forced = run_program({"export", ".", "--force"}, dir.path());
  EXPECT_EQ(forced.status, 0) << forced.err;
  EXPECT_EQ(dir.read(line), built_in);
  // Files that hold the built-in bytes already are no reason to refuse.
  EXPECT_EQ(run_program({"export", "."}, dir.path()).status, 0);
}

TEST(Export, RefusesADirectoryItCannotMake) {
  TempDir dir;
  dir.write("file", "x");
  ProgramRun run = run_program({"export", "file/sub"}, dir.path());
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err,
            "scenario-compiler export: error: cannot make the directory \"file/sub\": "
            "Not a directory\n");
}

}  // namespace
}  // namespace sc
