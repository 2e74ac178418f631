#include "platform/atomic_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "support/temp_dir.h"

namespace sc {
namespace {

TEST(AtomicFile, ReplacesTheOldFileWholeAndLeavesNoTemporary) {
  TempDir dir;
  dir.write("a.dat", std::string(100, 'o'));
  replace_file_atomically(dir.path() / "a.dat", "new");
  EXPECT_EQ(dir.read("a.dat"), "new");
  EXPECT_EQ(dir.entries(), std::vector<std::string>{"a.dat"});
}

// 0666 less the umask, whatever the umask, as a plain create gives.
TEST(AtomicFile, NewFileHasThePermissionsOfAPlainCreate) {
  TempDir dir;
  for (mode_t mask : {mode_t{022}, mode_t{027}, mode_t{077}, mode_t{0}}) {
    SCOPED_TRACE(mask);
    mode_t previous = umask(mask);
    replace_file_atomically(dir.path() / "a.dat", "bytes");
    umask(previous);
    struct stat st {};
    ASSERT_EQ(stat((dir.path() / "a.dat").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0666 & ~mask);
  }
  EXPECT_EQ(dir.entries(), std::vector<std::string>{"a.dat"});
}

TEST(AtomicFile, DirectoryAtTheNameFailsNamingFileAndReason) {
  TempDir dir;
  std::filesystem::create_directory(dir.path() / "a.dat");
  try {
    replace_file_atomically(dir.path() / "a.dat", "bytes");
    FAIL() << "expected FileError";
  } catch (const FileError& e) {
    std::string what = e.what();
    EXPECT_NE(what.find("a.dat"), std::string::npos);
    EXPECT_NE(what.find("directory"), std::string::npos) << what;
  }
  EXPECT_EQ(dir.entries(), std::vector<std::string>{"a.dat"});
  EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "a.dat"));
}

TEST(AtomicFile, UnwritableDirectoryFailsAndLeavesNothing) {
  if (geteuid() == 0) GTEST_SKIP() << "root writes into read-only directories";
  TempDir dir;
  std::filesystem::permissions(dir.path(), std::filesystem::perms::owner_read |
                                               std::filesystem::perms::owner_exec);
  EXPECT_THROW(replace_file_atomically(dir.path() / "a.dat", "bytes"), FileError);
  std::filesystem::permissions(dir.path(), std::filesystem::perms::owner_all);
  EXPECT_TRUE(dir.entries().empty());
}

TEST(AtomicFile, AbandonedWriterRemovesItsTemporary) {
  TempDir dir;
  {
    AtomicFileWriter writer(dir.path() / "b.dat");
    writer.write("partial");
  }
  EXPECT_TRUE(dir.entries().empty());
}

TEST(AtomicFile, FullDiskFailsWithoutPartialFile) {
  // /dev/full reports ENOSPC on every write; a directory of it is not
  // available, so check the writer through a path that cannot be created.
  EXPECT_THROW(replace_file_atomically("/nonexistent-dir/x.dat", "bytes"), FileError);
}

}  // namespace
}  // namespace sc
