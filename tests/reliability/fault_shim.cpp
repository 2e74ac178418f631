// Preloaded into the program by the failure-injection tests: counts the file
// operations on files in the watched directories and makes one of them fail.
//
//   SC_FAULT_DIRS    directories to watch, absolute, separated by ':'
//   SC_FAULT_AT      the number (from 1) of the operation that fails; 0: none
//   SC_FAULT_ERRNO   the error it fails with
//   SC_FAULT_REPORT  file that receives, at exit, one line per operation
//                    counted: its number, its kind and its file
//
// Operations counted: every open (open, openat, mkstemp, fopen), read, write,
// pwrite, fchmod, rename, unlink and remove, and the close of a descriptor
// opened for writing. The close of a descriptor opened only for reading is
// not counted: nothing can be lost there and the program ignores its result.
// Built without sanitizers and with nothing but the C library, since it runs
// before and beneath everything else in the process.
#ifndef _GNU_SOURCE
#define _GNU_SOURCE
#endif
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int kMaxFd = 1024;
constexpr int kMaxOps = 2048;
constexpr size_t kPathMax = 4096;
constexpr size_t kNameMax = 512;

struct Op {
  char kind[8];
  char file[kNameMax];
};

// Plain data, zero from the start: nothing to construct before the first call.
struct State {
  bool ready;
  long fail_at;
  int fail_errno;
  char dirs[kPathMax];
  char report[kPathMax];
  bool watched[kMaxFd];
  bool writable[kMaxFd];
  char fd_file[kMaxFd][kNameMax];
  long count;
  Op ops[kMaxOps];
};

State g_state;

State& state() {
  State& s = g_state;
  if (!s.ready) {
    s.ready = true;
    s.fail_errno = EIO;
    if (const char* v = getenv("SC_FAULT_DIRS")) snprintf(s.dirs, sizeof s.dirs, "%s", v);
    if (const char* v = getenv("SC_FAULT_AT")) s.fail_at = atol(v);
    if (const char* v = getenv("SC_FAULT_ERRNO")) s.fail_errno = atoi(v);
    if (const char* v = getenv("SC_FAULT_REPORT")) snprintf(s.report, sizeof s.report, "%s", v);
  }
  return s;
}

template <typename F>
F real(const char* name) {
  return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

// The path made absolute against the working directory.
void absolute(const char* path, char* out) {
  if (path[0] == '/') {
    snprintf(out, kPathMax, "%s", path);
    return;
  }
  char cwd[kPathMax];
  if (getcwd(cwd, sizeof cwd) == nullptr) cwd[0] = 0;
  snprintf(out, kPathMax, "%s/%s", cwd, path);
}

// A path in one of the watched directories, or one of them itself.
bool watched_path(const char* path) {
  State& s = state();
  if (path == nullptr || s.dirs[0] == 0) return false;
  char full[kPathMax];
  absolute(path, full);
  const char* dir = s.dirs;
  while (*dir != 0) {
    const char* end = strchr(dir, ':');
    size_t n = end ? static_cast<size_t>(end - dir) : strlen(dir);
    if (n > 0 && strncmp(full, dir, n) == 0 && (full[n] == 0 || full[n] == '/')) return true;
    if (end == nullptr) break;
    dir = end + 1;
  }
  return false;
}

// Copies a text, cut to fit.
void copy_text(char* to, size_t size, const char* from) {
  size_t i = 0;
  for (; from != nullptr && from[i] != 0 && i + 1 < size; ++i) to[i] = from[i];
  to[i] = 0;
}

// Counts one operation; true when it is the one that must fail.
bool count_op(const char* kind, const char* file) {
  State& s = state();
  long n = ++s.count;
  if (n <= kMaxOps) {
    copy_text(s.ops[n - 1].kind, sizeof s.ops[n - 1].kind, kind);
    copy_text(s.ops[n - 1].file, sizeof s.ops[n - 1].file, file);
  }
  return n == s.fail_at;
}

bool watched_fd(int fd) { return fd >= 0 && fd < kMaxFd && state().watched[fd]; }

void watch_fd(int fd, const char* path, bool writable) {
  if (fd < 0 || fd >= kMaxFd) return;
  State& s = state();
  s.watched[fd] = true;
  s.writable[fd] = writable;
  copy_text(s.fd_file[fd], sizeof s.fd_file[fd], path);
}

void forget_fd(int fd) {
  if (fd >= 0 && fd < kMaxFd) state().watched[fd] = false;
}

int fail(int result) {
  errno = state().fail_errno;
  return result;
}

bool opens_for_writing(int flags) { return (flags & O_ACCMODE) != O_RDONLY; }

int open_common(const char* kind, const char* path, int flags, mode_t mode,
                int (*call)(const char*, int, mode_t, void*), void* extra) {
  if (!watched_path(path)) return call(path, flags, mode, extra);
  if (count_op(kind, path)) return fail(-1);
  int fd = call(path, flags, mode, extra);
  if (fd >= 0) watch_fd(fd, path, opens_for_writing(flags));
  return fd;
}

// The mode argument is there only with O_CREAT or O_TMPFILE (whose bits
// include those of O_DIRECTORY).
mode_t mode_arg(int flags, va_list args) {
  bool has_mode = (flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE;
  return has_mode ? static_cast<mode_t>(va_arg(args, int)) : 0;
}

int call_open(const char* path, int flags, mode_t mode, void*) {
  static auto f = real<int (*)(const char*, int, ...)>("open");
  return f(path, flags, mode);
}

int call_openat(const char* path, int flags, mode_t mode, void* dirfd) {
  static auto f = real<int (*)(int, const char*, int, ...)>("openat");
  return f(*static_cast<int*>(dirfd), path, flags, mode);
}

int mkstemp_common(const char* kind, char* pattern, int flags, int suffix,
                   int (*call)(char*, int, int)) {
  if (!watched_path(pattern)) return call(pattern, flags, suffix);
  if (count_op(kind, pattern)) return fail(-1);
  int fd = call(pattern, flags, suffix);
  if (fd >= 0) watch_fd(fd, pattern, true);
  return fd;
}

int call_mkostemps(char* pattern, int flags, int suffix) {
  static auto f = real<int (*)(char*, int, int)>("mkostemps");
  return f(pattern, flags, suffix);
}

}  // namespace

extern "C" {

int open(const char* path, int flags, ...) {
  va_list args;
  va_start(args, flags);
  mode_t mode = mode_arg(flags, args);
  va_end(args);
  return open_common("open", path, flags, mode, call_open, nullptr);
}
int open64(const char* path, int flags, ...) {
  va_list args;
  va_start(args, flags);
  mode_t mode = mode_arg(flags, args);
  va_end(args);
  return open_common("open", path, flags, mode, call_open, nullptr);
}
int __open_2(const char* path, int flags) {
  return open_common("open", path, flags, 0, call_open, nullptr);
}
int __open64_2(const char* path, int flags) {
  return open_common("open", path, flags, 0, call_open, nullptr);
}

int openat(int dirfd, const char* path, int flags, ...) {
  va_list args;
  va_start(args, flags);
  mode_t mode = mode_arg(flags, args);
  va_end(args);
  // Relative to a directory descriptor: only absolute paths are watched.
  if (dirfd != AT_FDCWD && path[0] != '/') {
    static auto f = real<int (*)(int, const char*, int, ...)>("openat");
    return f(dirfd, path, flags, mode);
  }
  return open_common("open", path, flags, mode, call_openat, &dirfd);
}
int openat64(int dirfd, const char* path, int flags, ...) {
  va_list args;
  va_start(args, flags);
  mode_t mode = mode_arg(flags, args);
  va_end(args);
  return openat(dirfd, path, flags, mode);
}

int mkstemp(char* pattern) { return mkstemp_common("open", pattern, 0, 0, call_mkostemps); }
int mkstemp64(char* pattern) { return mkstemp_common("open", pattern, 0, 0, call_mkostemps); }
int mkostemp(char* pattern, int flags) {
  return mkstemp_common("open", pattern, flags, 0, call_mkostemps);
}
int mkostemp64(char* pattern, int flags) {
  return mkstemp_common("open", pattern, flags, 0, call_mkostemps);
}

FILE* fopen(const char* path, const char* mode) {
  static auto f = real<FILE* (*)(const char*, const char*)>("fopen");
  if (!watched_path(path)) return f(path, mode);
  if (count_op("open", path)) {
    errno = state().fail_errno;
    return nullptr;
  }
  FILE* file = f(path, mode);
  if (file != nullptr) watch_fd(fileno(file), path, mode[0] != 'r' || strchr(mode, '+'));
  return file;
}
FILE* fopen64(const char* path, const char* mode) { return fopen(path, mode); }

ssize_t read(int fd, void* buf, size_t n) {
  static auto f = real<ssize_t (*)(int, void*, size_t)>("read");
  if (watched_fd(fd) && count_op("read", state().fd_file[fd])) return fail(-1);
  return f(fd, buf, n);
}

ssize_t write(int fd, const void* buf, size_t n) {
  static auto f = real<ssize_t (*)(int, const void*, size_t)>("write");
  if (watched_fd(fd) && count_op("write", state().fd_file[fd])) return fail(-1);
  return f(fd, buf, n);
}

ssize_t pwrite(int fd, const void* buf, size_t n, off_t offset) {
  static auto f = real<ssize_t (*)(int, const void*, size_t, off_t)>("pwrite");
  if (watched_fd(fd) && count_op("write", state().fd_file[fd])) return fail(-1);
  return f(fd, buf, n, offset);
}
ssize_t pwrite64(int fd, const void* buf, size_t n, off_t offset) {
  static auto f = real<ssize_t (*)(int, const void*, size_t, off_t)>("pwrite64");
  if (watched_fd(fd) && count_op("write", state().fd_file[fd])) return fail(-1);
  return f(fd, buf, n, offset);
}

int fchmod(int fd, mode_t mode) {
  static auto f = real<int (*)(int, mode_t)>("fchmod");
  if (watched_fd(fd) && count_op("fchmod", state().fd_file[fd])) return fail(-1);
  return f(fd, mode);
}

// Linux releases the descriptor even when close reports an error.
int close(int fd) {
  static auto f = real<int (*)(int)>("close");
  bool counted = watched_fd(fd) && state().writable[fd];
  bool fails = counted && count_op("close", state().fd_file[fd]);
  forget_fd(fd);
  int result = f(fd);
  return fails ? fail(-1) : result;
}

int rename(const char* from, const char* to) {
  static auto f = real<int (*)(const char*, const char*)>("rename");
  if ((watched_path(from) || watched_path(to)) && count_op("rename", to)) return fail(-1);
  return f(from, to);
}

int unlink(const char* path) {
  static auto f = real<int (*)(const char*)>("unlink");
  if (watched_path(path) && count_op("unlink", path)) return fail(-1);
  return f(path);
}

int remove(const char* path) {
  static auto f = real<int (*)(const char*)>("remove");
  if (watched_path(path) && count_op("remove", path)) return fail(-1);
  return f(path);
}

}  // extern "C"

namespace {

__attribute__((destructor)) void write_report() {
  State& s = state();
  if (s.report[0] == 0) return;
  static auto real_open = real<int (*)(const char*, int, ...)>("open");
  static auto real_write = real<ssize_t (*)(int, const void*, size_t)>("write");
  static auto real_close = real<int (*)(int)>("close");
  int fd = real_open(s.report, O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) return;
  char line[kNameMax + 64];
  for (long i = 0; i < s.count && i < kMaxOps; ++i) {
    int n = snprintf(line, sizeof line, "%ld %s %s\n", i + 1, s.ops[i].kind, s.ops[i].file);
    if (n > 0) real_write(fd, line, static_cast<size_t>(n));
  }
  real_close(fd);
}

}  // namespace
