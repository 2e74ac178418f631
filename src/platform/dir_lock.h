// Two runs that write the same directory take turns: each holds an exclusive
// lock on the directory itself (flock) for as long as it writes there. The
// lock is on the directory's own descriptor, so no lock file is made and
// nothing is left behind, and the kernel lets go of it when a run ends in any
// way, a crash included.
#ifndef SC_PLATFORM_DIR_LOCK_H_
#define SC_PLATFORM_DIR_LOCK_H_

#include <filesystem>
#include <functional>

namespace sc {

class DirectoryLock {
 public:
  // Waits while another run holds the directory, calling `on_wait` once
  // before it starts to wait. Throws FileError when the directory is there
  // but cannot be opened. A missing directory, or a file system that has no
  // locks, gives no lock: the run goes on without one.
  DirectoryLock(const std::filesystem::path& dir, const std::function<void()>& on_wait);
  ~DirectoryLock();
  DirectoryLock(DirectoryLock&& other) noexcept;
  DirectoryLock& operator=(DirectoryLock&&) = delete;
  DirectoryLock(const DirectoryLock&) = delete;
  DirectoryLock& operator=(const DirectoryLock&) = delete;

 private:
  int fd_ = -1;
};

}  // namespace sc

#endif  // SC_PLATFORM_DIR_LOCK_H_
