// The floor of every comparison: a file written with open, write and close,
// nothing else.
#ifndef SC_TESTS_BENCH_PLAIN_WRITE_H_
#define SC_TESTS_BENCH_PLAIN_WRITE_H_

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>

namespace sc {

// False when the file cannot be written whole; errno tells why.
inline bool write_plain_file(const char* path, const char* data, size_t size) {
  int fd = open(path, O_WRONLY | O_CREAT | O_TRUNC, 0666);
  if (fd < 0) return false;
  while (size > 0) {
    ssize_t n = write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      close(fd);
      return false;
    }
    data += n;
    size -= static_cast<size_t>(n);
  }
  return close(fd) == 0;
}

}  // namespace sc

#endif  // SC_TESTS_BENCH_PLAIN_WRITE_H_
