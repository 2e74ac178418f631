// Inputs and files that are not what a run expects: each ends with a clear
// message and status, never with a crash, a hang or memory that grows with
// the input.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <functional>

#include "reliability/scenario_files.h"
#include "support/child_process.h"
#include "support/temp_dir.h"

namespace sc {
namespace {

constexpr std::chrono::seconds kLimit{60};
// Far below the files that are refused, far above what a run needs.
constexpr long kMemoryBoundKib = 400 * 1024;
constexpr uintmax_t kGiB = uintmax_t{1} << 30;
constexpr uintmax_t kMiB = uintmax_t{1} << 20;

std::string quoted(const std::filesystem::path& file) { return "\"" + file.string() + "\""; }

// A file of `size` zero bytes that takes no room on disk: one line without a
// line end, as far as the loader can tell.
void sparse_file(const std::filesystem::path& file, uintmax_t size) {
  std::ofstream(file, std::ios::binary).close();
  std::filesystem::resize_file(file, size);
}

// The built-in sources in `src`, and a compile of them into `out`.
struct CompileSetup {
  TempDir src;
  TempDir out;
  std::filesystem::path line = src.path() / kLineSource;
  std::filesystem::path train = src.path() / kTrainSource;

  CompileSetup() { write_files(src.path(), built_in_sources()); }
  ChildResult compile() const {
    // The names are given: a device or a FIFO may have any name.
    ChildSpec spec = command({"compile", line.string(), train.string(), "--out",
                              out.path().string(), "--route", kStem, "--scenario", "40517"});
    spec.limit = kLimit;
    return run_child(spec);
  }
};

TEST(HostileInputs, OddSourceFilesAreRefusedWithAMessageAndNothingIsWritten) {
  struct Case {
    std::string what;
    bool train_side;
    // Puts the odd thing at `file`; returns the path to compile and the message.
    std::function<std::string(std::filesystem::path& file)> make;
  };
  const std::string limit = " is larger than 64 MiB, the most a file read here may hold";
  const Case cases[] = {
      {"a 1 GiB source", false,
       [&](std::filesystem::path& f) {
         sparse_file(f, kGiB);
         return quoted(f) + limit;
       }},
      {"one line of 100 MB without a line end", true,
       [&](std::filesystem::path& f) {
         sparse_file(f, 100 * 1000 * 1000);
         return quoted(f) + limit;
       }},
      {"/dev/zero", false,
       [](std::filesystem::path& f) {
         f = "/dev/zero";
         return std::string("\"/dev/zero\" is not a regular file");
       }},
      {"a FIFO as the line source", false,
       [](std::filesystem::path& f) {
         std::filesystem::remove(f);
         mkfifo(f.c_str(), 0600);
         return quoted(f) + " is not a regular file";
       }},
      {"a FIFO as the train source", true,
       [](std::filesystem::path& f) {
         std::filesystem::remove(f);
         mkfifo(f.c_str(), 0600);
         return quoted(f) + " is not a regular file";
       }},
      {"a directory", true,
       [](std::filesystem::path& f) {
         std::filesystem::remove(f);
         std::filesystem::create_directory(f);
         return quoted(f) + " is not a regular file";
       }},
      {"a symlink loop", false,
       [](std::filesystem::path& f) {
         std::filesystem::remove(f);
         std::filesystem::path other = f.string() + ".other";
         std::filesystem::create_symlink(other, f);
         std::filesystem::create_symlink(f, other);
         return "cannot read " + quoted(f) + ": Too many levels of symbolic links";
       }},
  };
  for (const Case& c : cases) {
    CompileSetup setup;
    std::filesystem::path& file = c.train_side ? setup.train : setup.line;
    std::string message = c.make(file);
    ChildResult r = setup.compile();
    EXPECT_FALSE(r.timed_out) << c.what;
    EXPECT_EQ(r.status, 1) << c.what << "\n" << r.err;
    EXPECT_NE(r.err.find(message), std::string::npos) << c.what << "\n" << r.err;
    EXPECT_LT(r.max_rss_kib, kMemoryBoundKib) << c.what;
    EXPECT_TRUE(read_files(setup.out.path()).empty()) << c.what;
  }
}

// A source just under the limit is read, and its one line of 32 MiB is an item
// too long for the loader: a run-time failure, the run stops for want of a route.
TEST(HostileInputs, ALongLineUnderTheLimitStopsTheRunWithError25) {
  CompileSetup setup;
  sparse_file(setup.line, 32 * kMiB);
  ChildResult r = setup.compile();
  EXPECT_FALSE(r.timed_out);
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_NE(r.err.find(" Errore n. 25"), std::string::npos) << r.err;
  EXPECT_LT(r.max_rss_kib, kMemoryBoundKib);
  EXPECT_TRUE(read_files(setup.out.path()).empty());
}

TEST(HostileInputs, DirectoryAtAnOutputNameStopsTheRunThereKeepingTheOthers) {
  CompileSetup setup;
  std::vector<std::string> names = compiled_names(kStem, "40517");  // in the order written
  write_files(setup.out.path(), {{names[0], "old plan"}, {names[2], "old cells"}});
  std::filesystem::create_directory(setup.out.path() / names[1]);
  ChildResult r = setup.compile();
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_NE(r.err.find(quoted(setup.out.path() / names[1]) + ": Is a directory"), std::string::npos)
      << r.err;
  FileSet left = read_files(setup.out.path());
  EXPECT_EQ(left.at(names[0]), one_shot_outputs().at(names[0]));  // written before it
  EXPECT_EQ(left.at(names[1]), "(not a regular file)");
  EXPECT_EQ(left.at(names[2]), "old cells");  // never reached
  EXPECT_EQ(left.size(), 3u);
}

// A symlink at an output name is replaced by the new file; what it pointed
// to stays as it was.
TEST(HostileInputs, SymlinkAtAnOutputNameIsReplacedNeverWrittenThrough) {
  TempDir elsewhere;
  elsewhere.write("target", "not to be touched");
  {
    CompileSetup setup;
    std::string cells = compiled_names(kStem, "40517")[2];
    std::filesystem::create_symlink(elsewhere.path() / "target", setup.out.path() / cells);
    ChildResult r = setup.compile();
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_FALSE(std::filesystem::is_symlink(setup.out.path() / cells));
    EXPECT_EQ(read_file(setup.out.path() / cells), one_shot_outputs().at(cells));
  }
  {
    TempDir dir;
    place_program(dir.path());
    std::string notes = one_shot_output_names()[3];
    std::filesystem::create_symlink(elsewhere.path() / "target", dir.path() / notes);
    ChildSpec spec = one_shot(dir.path() / kProgramName);
    spec.limit = kLimit;
    ChildResult r = run_child(spec);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_FALSE(std::filesystem::is_symlink(dir.path() / notes));
    EXPECT_EQ(read_files(dir.path()), one_shot_outputs());
  }
  EXPECT_EQ(elsewhere.read("target"), "not to be touched");
}

}  // namespace
}  // namespace sc
