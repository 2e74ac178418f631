/*
 * Checks the export command two ways: a no-argument run of a copied program is the reference,
 * export writes authored sources and documents into a second directory, and compiling those
 * sources there must reproduce the reference binaries byte for byte, with the sources unchanged;
 * export into a missing directory must fail.
 */
#include <gtest/gtest.h>

#include "support/run_program.h"
#include "support/temp_dir.h"

namespace sc {
namespace {

const std::string kStem = "BRENTAVO RUDUZO - SELMO";

// export, then compile of what it wrote, must give the one-shot run's bytes.
TEST(ExportThenCompile, MatchesTheOneShotRunByteForByte) {
  TempDir one_shot;
  // The no-argument run's outputs are read from this directory afterwards, so the program runs
  // from inside it.
  std::filesystem::copy_file(SC_PROGRAM, one_shot.path() / "scenario-compiler");
  ProgramRun run = run_program({}, one_shot.path(), one_shot.path() / "scenario-compiler");
  ASSERT_EQ(run.status, 0) << run.err;

  TempDir authored;
  ASSERT_EQ(run_program({"export", authored.path().string()}).status, 0);
  for (const char* doc : {"_40517_note.txt", "_40517_rallentamenti.txt",
                          "_40517_scheda_treno.txt"}) {
    EXPECT_EQ(authored.read(kStem + doc), one_shot.read(kStem + doc)) << doc;
  }
  std::string line = authored.read(kStem + "_linea.txt");
  std::string train = authored.read(kStem + "_40517-.txt");

  // Compiled inside the export directory, so the binaries appear beside the sources.
  ProgramRun compile = run_program({"compile", kStem + "_linea.txt", kStem + "_40517-.txt"},
                                   authored.path());
  ASSERT_EQ(compile.status, 0) << compile.err;
  for (const char* bin : {"_40517.dat", "_40517.sim", "_linea.dat"}) {
    EXPECT_EQ(authored.read(kStem + bin), one_shot.read(kStem + bin)) << bin;
  }
  // The sources were read before compiling; compile must not rewrite them.
  EXPECT_EQ(authored.read(kStem + "_linea.txt"), line);
  EXPECT_EQ(authored.read(kStem + "_40517-.txt"), train);
}

TEST(Export, RefusesAMissingDirectory) {
  TempDir dir;
  // "absent" is never created inside the fresh directory.
  ProgramRun run = run_program({"export", (dir.path() / "absent").string()});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("absent"), std::string::npos);
}

}  // namespace
}  // namespace sc
