#include "platform/read_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace sc {
namespace {

std::string quoted(const std::filesystem::path& file) { return "\"" + file.string() + "\""; }

std::string cannot_read(const std::filesystem::path& file) {
  return "cannot read " + quoted(file) + ": " + std::strerror(errno);
}

// Room for the whole of a regular file in one read, and one more byte to
// see its end; a pipe or a file that grows is read on in blocks.
constexpr size_t kReadBlock = 64 << 10;

// Appends everything left in fd; false with errno set on a failed read.
bool read_to_end(int fd, size_t expected, std::string& bytes) {
  size_t used = 0;
  bytes.resize(expected + 1);
  while (true) {
    if (used == bytes.size()) bytes.resize(bytes.size() + kReadBlock);
    ssize_t n = ::read(fd, bytes.data() + used, bytes.size() - used);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) break;
    used += static_cast<size_t>(n);
  }
  bytes.resize(used);
  return true;
}

}  // namespace

bool read_file_bytes(const std::filesystem::path& file, std::string* bytes, std::string* err) {
  struct stat st {};
  bool known = ::stat(file.c_str(), &st) == 0;
  if (known && S_ISDIR(st.st_mode)) {
    *err = quoted(file) + " is a directory";
    return false;
  }
  int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    *err = cannot_read(file);
    return false;
  }
  size_t expected = known && S_ISREG(st.st_mode) ? static_cast<size_t>(st.st_size) : 0;
  bool ok = read_to_end(fd, expected, *bytes);
  int read_errno = errno;
  ::close(fd);
  if (!ok) {
    errno = read_errno;
    *err = cannot_read(file);
    return false;
  }
  return true;
}

}  // namespace sc
