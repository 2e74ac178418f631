// A real full disk and a read-only file system, on a small tmpfs that the test
// mounts; only root may mount, so other users skip these with a message.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <set>

#include "reliability/scenario_files.h"
#include "support/build_paths.h"
#include "support/child_process.h"
#include "support/temp_dir.h"

namespace sc {
namespace {

constexpr uintmax_t kKiB = 1024;
constexpr uintmax_t kMiB = 1024 * kKiB;

// A tmpfs mounted on a fresh directory for the life of the object.
class Tmpfs {
 public:
  explicit Tmpfs(uintmax_t bytes) {
    std::string options = "size=" + std::to_string(bytes);
    mounted_ = mount("tmpfs", dir_.path().c_str(), "tmpfs", 0, options.c_str()) == 0;
    if (!mounted_) why_not_ = std::strerror(errno);
  }
  ~Tmpfs() {
    if (mounted_) umount2(dir_.path().c_str(), MNT_DETACH);
  }
  bool mounted() const { return mounted_; }
  const std::string& why_not() const { return why_not_; }
  const std::filesystem::path& path() const { return dir_.path(); }
  void make_read_only() const {
    ASSERT_EQ(mount("tmpfs", dir_.path().c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr), 0)
        << std::strerror(errno);
  }

 private:
  TempDir dir_;
  bool mounted_ = false;
  std::string why_not_;
};

uintmax_t free_bytes(const std::filesystem::path& dir) {
  struct statvfs info {};
  statvfs(dir.c_str(), &info);
  return static_cast<uintmax_t>(info.f_bavail) * info.f_frsize;
}

// Takes all but `left` bytes of the file system's free room.
void fill_leaving(const std::filesystem::path& filler, uintmax_t left) {
  uintmax_t free = free_bytes(filler.parent_path());
  int fd = open(filler.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  ASSERT_GE(fd, 0);
  if (free > left) {
    ASSERT_EQ(posix_fallocate(fd, 0, static_cast<off_t>(free - left)), 0);
  }
  close(fd);
}

// The file a "No space left on device" message names, or "".
std::string file_out_of_room(const std::string& err) {
  size_t reason = err.find("\": No space left on device");
  if (reason == std::string::npos) return "";
  size_t open = err.rfind('"', reason - 1);
  return std::filesystem::path(err.substr(open + 1, reason - open - 1)).filename().string();
}

// Free room to leave: none, a few pages, up to all the outputs but the last
// few kilobytes, and enough.
const uintmax_t kRoomLeft[] = {0,         4 * kKiB, 12 * kKiB, 20 * kKiB,   28 * kKiB,   36 * kKiB,
                               48 * kKiB, 1 * kMiB, 2 * kMiB,  2200 * kKiB, 2300 * kKiB, 8 * kMiB};

// Runs `spec` once for every amount of room left; `prepare` fills the output
// directory with the earlier outputs first.
void run_on_full_disk(const std::string& what, const Tmpfs& disk, const std::filesystem::path& out,
                      const FileSet& older, const std::function<ChildSpec()>& prepare) {
  std::set<std::string> stopped_at;
  int stopped = 0;
  for (uintmax_t left : kRoomLeft) {
    ChildSpec spec = prepare();
    write_files(out, older);
    fill_leaving(disk.path() / "filler", left);
    ChildResult r = run_child(spec);
    std::filesystem::remove(disk.path() / "filler");
    std::string context = what + " with " + std::to_string(left / kKiB) + " KiB free";
    EXPECT_FALSE(r.timed_out) << context;
    if (r.status == 0) {
      for (const auto& entry : older) {
        EXPECT_EQ(read_file(out / entry.first), one_shot_outputs().at(entry.first)) << context;
      }
    } else {
      EXPECT_EQ(r.status, 1) << context << "\n" << r.err;
      std::string file = file_out_of_room(r.err);
      EXPECT_NE(file, "") << context << "\n" << r.err;
      stopped_at.insert(file);
      ++stopped;
    }
    expect_old_or_new_set(out, older, context);
    for (const auto& [name, bytes] : read_files(out)) std::filesystem::remove(out / name);
  }
  EXPECT_GT(stopped, 0);
  EXPECT_LT(stopped, static_cast<int>(std::size(kRoomLeft)));  // the last amount is enough
  std::string files;
  for (const std::string& f : stopped_at) files += (files.empty() ? "" : "; ") + f;
  std::printf("%s on a full tmpfs: %zu amounts of free room, %d runs stopped by ENOSPC at: %s\n",
              what.c_str(), std::size(kRoomLeft), stopped, files.c_str());
}

#define MOUNT_OR_SKIP(disk)                                                               \
  if (!(disk).mounted()) {                                                                \
    GTEST_SKIP() << "cannot mount a tmpfs here (" << (disk).why_not() << "); needs root"; \
  }

// Room for a copy of the program and every output twice over.
uintmax_t program_room() { return std::filesystem::file_size(sc::program_path()) + 16 * kMiB; }

TEST(MountedDirs, OneShotRunOnAFullDisk) {
  Tmpfs disk(program_room());
  MOUNT_OR_SKIP(disk);
  std::filesystem::path dir = disk.path() / "program";
  std::filesystem::create_directory(dir);
  place_program(dir);
  run_on_full_disk("one-shot run", disk, dir, older_one_shot_outputs(),
                   [&] { return one_shot(dir / kProgramName); });
}

TEST(MountedDirs, CompileOnAFullDisk) {
  Tmpfs disk(16 * kMiB);
  MOUNT_OR_SKIP(disk);
  TempDir src;
  write_files(src.path(), built_in_sources());
  std::filesystem::path out = disk.path() / "out";
  std::filesystem::create_directory(out);
  run_on_full_disk("compile", disk, out, compiled_part(older_one_shot_outputs()), [&] {
    return command({"compile", (src.path() / kLineSource).string(),
                    (src.path() / kTrainSource).string(), "--out", out.string()});
  });
  EXPECT_EQ(read_file(src.path() / kLineSource), exported_built_in().at(kLineSource));
}

TEST(MountedDirs, ReadOnlyOutputDirectoryStopsTheRunWithAMessage) {
  Tmpfs disk(program_room());
  MOUNT_OR_SKIP(disk);
  std::filesystem::path dir = disk.path() / "program";
  std::filesystem::create_directory(dir);
  place_program(dir);
  std::filesystem::create_directory(disk.path() / "out");
  TempDir src;
  write_files(src.path(), built_in_sources());
  disk.make_read_only();
  struct Case {
    std::string what;
    ChildSpec spec;
    std::filesystem::path first_file;
  };
  const Case cases[] = {
      {"one-shot run", one_shot(dir / kProgramName), dir / kLineSource},
      {"compile",
       command({"compile", (src.path() / kLineSource).string(),
                (src.path() / kTrainSource).string(), "--out", (disk.path() / "out").string()}),
       disk.path() / "out" / compiled_names(kStem, "40517")[0]},
  };
  for (const Case& c : cases) {
    ChildResult r = run_child(c.spec);
    EXPECT_EQ(r.status, 1) << c.what << "\n" << r.err;
    EXPECT_NE(r.err.find("\"" + c.first_file.string() + "\": Read-only file system"),
              std::string::npos)
        << c.what << "\n"
        << r.err;
  }
}

}  // namespace
}  // namespace sc
