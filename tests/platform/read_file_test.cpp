#include "platform/read_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "support/temp_dir.h"

namespace sc {
namespace {

std::string refusal(const std::filesystem::path& file) {
  std::string bytes;
  std::string error;
  EXPECT_FALSE(read_file_bytes(file, &bytes, &error)) << file;
  return error;
}

TEST(ReadFile, ReadsEveryByte) {
  TempDir dir;
  std::string bytes("a\0b\r\n", 5);
  bytes += std::string(200000, 'x');  // more than one read's worth
  dir.write("f.txt", bytes);
  std::string read;
  std::string error;
  EXPECT_TRUE(read_file_bytes(dir.path() / "f.txt", &read, &error));
  EXPECT_EQ(read, bytes);
  EXPECT_EQ(error, "");
}

TEST(ReadFile, RefusesWhatIsNoPlainFileNamingItAndWhy) {
  TempDir dir;
  const std::filesystem::path d = dir.path();
  ASSERT_EQ(mkfifo((d / "fifo").c_str(), 0600), 0);
  std::filesystem::create_directory(d / "sub");
  std::filesystem::create_symlink(d / "loop1", d / "loop2");
  std::filesystem::create_symlink(d / "loop2", d / "loop1");
  struct Case {
    std::filesystem::path file;
    std::string message;
  };
  const Case cases[] = {
      {d / "sub", "\"" + (d / "sub").string() + "\" is a directory"},
      // A FIFO with no writer: refused at once, never waited on.
      {d / "fifo", "\"" + (d / "fifo").string() + "\" is not a regular file"},
      {"/dev/zero", "\"/dev/zero\" is not a regular file"},
      {d / "loop1",
       "cannot read \"" + (d / "loop1").string() + "\": Too many levels of symbolic links"},
      {d / "absent", "cannot read \"" + (d / "absent").string() + "\": No such file or directory"},
  };
  for (const Case& c : cases) EXPECT_EQ(refusal(c.file), c.message);
}

TEST(ReadFile, RefusesAFileAboveTheLimitNamingTheLimit) {
  TempDir dir;
  dir.write("big.txt", "");
  const std::filesystem::path big = dir.path() / "big.txt";
  // A sparse file: its size without its blocks.
  std::filesystem::resize_file(big, kMaxFileBytes + 1);
  EXPECT_EQ(refusal(big),
            "\"" + big.string() + "\" is larger than 64 MiB, the most a file read here may hold");
}

}  // namespace
}  // namespace sc
