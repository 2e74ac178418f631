#include "platform/read_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace sc {
namespace {

constexpr size_t kChunk = size_t{1} << 16;

std::string quoted(const std::filesystem::path& file) { return "\"" + file.string() + "\""; }

std::string cannot_read(const std::filesystem::path& file) {
  return "cannot read " + quoted(file) + ": " + std::strerror(errno);
}

std::string too_large(const std::filesystem::path& file) {
  return quoted(file) + " is larger than " + std::to_string(kMaxFileBytes >> 20) +
         " MiB, the most a file read here may hold";
}

// Closes a descriptor opened only for reading; nothing can be lost there, so
// the result of close() does not matter.
class ReadDescriptor {
 public:
  explicit ReadDescriptor(int fd) : fd_(fd) {}
  ~ReadDescriptor() {
    if (fd_ >= 0) close(fd_);
  }
  ReadDescriptor(const ReadDescriptor&) = delete;
  ReadDescriptor& operator=(const ReadDescriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

// Every byte up to the end into `bytes`, or false with the reason. The
// buffer has room for the whole file and one more byte to see its end, so a
// regular file is read in one call, straight into place.
bool read_all(int fd, const std::filesystem::path& file, uint64_t expected, std::string* bytes,
              std::string* err) {
  size_t used = 0;
  bytes->resize(static_cast<size_t>(expected) + 1);
  while (true) {
    if (used == bytes->size()) {
      // A file that grows while it is read is held to the same limit.
      if (bytes->size() > kMaxFileBytes) {
        *err = too_large(file);
        return false;
      }
      bytes->resize(bytes->size() + kChunk);
    }
    ssize_t n = read(fd, bytes->data() + used, bytes->size() - used);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      *err = cannot_read(file);
      return false;
    }
    if (n == 0) break;
    used += static_cast<size_t>(n);
  }
  if (used > kMaxFileBytes) {
    *err = too_large(file);
    return false;
  }
  bytes->resize(used);
  return true;
}

}  // namespace

bool read_file_bytes(const std::filesystem::path& file, std::string* bytes, std::string* err) {
  // Without O_NONBLOCK, opening a FIFO waits for a writer that may never come.
  ReadDescriptor fd(open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (fd.get() < 0) {
    *err = cannot_read(file);
    return false;
  }
  struct stat info {};
  if (fstat(fd.get(), &info) != 0) {
    *err = cannot_read(file);
    return false;
  }
  if (S_ISDIR(info.st_mode)) {
    *err = quoted(file) + " is a directory";
    return false;
  }
  if (!S_ISREG(info.st_mode)) {
    *err = quoted(file) + " is not a regular file";
    return false;
  }
  if (static_cast<uint64_t>(info.st_size) > kMaxFileBytes) {
    *err = too_large(file);
    return false;
  }
  return read_all(fd.get(), file, static_cast<uint64_t>(info.st_size), bytes, err);
}

}  // namespace sc
