#include "platform/dir_lock.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <thread>

#include "platform/atomic_file.h"
#include "support/temp_dir.h"

namespace sc {
namespace {

using namespace std::chrono_literals;

TEST(DirectoryLock, SecondHolderWaitsUntilTheFirstLetsGoAndSaysSoOnce) {
  TempDir dir;
  std::optional<DirectoryLock> first;
  int first_waits = 0;
  first.emplace(dir.path(), [&] { ++first_waits; });
  std::atomic<int> second_waits{0};
  std::atomic<bool> second_holds{false};
  std::thread second([&] {
    DirectoryLock lock(dir.path(), [&] { ++second_waits; });
    second_holds = true;
  });
  // Once it has said that it waits, it must not hold the lock.
  while (second_waits == 0 && !second_holds) std::this_thread::sleep_for(1ms);
  EXPECT_FALSE(second_holds);
  first.reset();
  second.join();
  EXPECT_TRUE(second_holds);
  EXPECT_EQ(first_waits, 0);
  EXPECT_EQ(second_waits, 1);
  // The lock makes no file.
  EXPECT_TRUE(dir.entries().empty());
}

TEST(DirectoryLock, DirectoryThatCannotBeOpenedFailsNamingItAndWhy) {
  if (geteuid() == 0) GTEST_SKIP() << "root opens a directory whatever its permissions";
  TempDir dir;
  const std::filesystem::path locked_out = dir.path() / "locked_out";
  std::filesystem::create_directory(locked_out);
  std::filesystem::permissions(locked_out, std::filesystem::perms::none);
  try {
    DirectoryLock lock(locked_out, [] {});
    FAIL() << "expected FileError";
  } catch (const FileError& e) {
    EXPECT_EQ(std::string(e.what()),
              "cannot write in \"" + locked_out.string() + "\": Permission denied");
  }
}

// Nothing can be written there: the first file then names itself.
TEST(DirectoryLock, MissingDirectoryTakesNoLockAndMakesNothing) {
  TempDir dir;
  const std::filesystem::path missing = dir.path() / "missing";
  int waits = 0;
  {
    DirectoryLock lock(missing, [&] { ++waits; });
  }
  EXPECT_EQ(waits, 0);
  EXPECT_FALSE(std::filesystem::exists(missing));
}

}  // namespace
}  // namespace sc
