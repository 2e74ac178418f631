#include "platform/dir_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/atomic_file.h"

namespace sc {
namespace {

FileError lock_failure(const std::filesystem::path& dir) {
  return FileError::with_message(dir, "cannot write in \"" + dir.string() +
                                          "\": " + std::strerror(errno));
}

// Errors that say the file system keeps no locks (some network file systems).
bool locks_unsupported(int error) {
  return error == ENOLCK || error == EOPNOTSUPP || error == EBADF || error == EINVAL;
}

// Takes the lock, waiting if it must. False when the file system has none.
bool take_lock(int fd, const std::filesystem::path& dir, const std::function<void()>& on_wait) {
  if (flock(fd, LOCK_EX | LOCK_NB) == 0) return true;
  if (errno != EWOULDBLOCK) {
    if (locks_unsupported(errno)) return false;
    throw lock_failure(dir);
  }
  on_wait();
  while (flock(fd, LOCK_EX) != 0) {
    if (errno != EINTR) throw lock_failure(dir);
  }
  return true;
}

}  // namespace

DirectoryLock::DirectoryLock(const std::filesystem::path& dir,
                             const std::function<void()>& on_wait) {
  std::filesystem::path target = dir.empty() ? std::filesystem::path(".") : dir;
  fd_ = open(target.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd_ < 0) {
    // No run can write in a directory that is not there; the first file the
    // run writes says so, with its own name.
    if (errno == ENOENT || errno == ENOTDIR) return;
    throw lock_failure(target);
  }
  try {
    if (!take_lock(fd_, target, on_wait)) {
      close(fd_);
      fd_ = -1;
    }
  } catch (...) {
    close(fd_);
    fd_ = -1;
    throw;
  }
}

DirectoryLock::DirectoryLock(DirectoryLock&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }

// Closing the descriptor lets go of the lock.
DirectoryLock::~DirectoryLock() {
  if (fd_ >= 0) close(fd_);
}

}  // namespace sc
