/* The floor of the whole-run comparisons, in C: a program that does nothing
 * but write the bytes of every file in REF_DIR into OUT_DIR, each to a
 * temporary file renamed over its name as the compiler writes its outputs,
 * then removes the two source files as the one-shot run does. It links only
 * the C library, so its start-up is the least any program here can have,
 * and the bytes go from the reference files' pages straight into the new
 * files' (sendfile): the floor never touches them itself, the least any
 * writer can spend on them. */
#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <string.h>
#include <sys/sendfile.h>
#include <sys/stat.h>
#include <unistd.h>

enum { kMaxFiles = 16, kMaxPath = 4096 };

/* Line sources end in "_linea.txt", train sources in "-.txt". */
static int ends_with(const char* s, const char* tail) {
  size_t n = strlen(s), t = strlen(tail);
  return n >= t && memcmp(s + n - t, tail, t) == 0;
}

static int is_source(const char* name) {
  return ends_with(name, "_linea.txt") || ends_with(name, "-.txt");
}

static int join(char* out, const char* dir, const char* prefix, const char* name,
                const char* suffix) {
  int n = snprintf(out, kMaxPath, "%s/%s%s%s", dir, prefix, name, suffix);
  return n > 0 && n < kMaxPath;
}

/* Copies the reference file into "OUT/.NAME.tmp", then renames that to
 * "OUT/NAME". */
static int copy_file(const char* ref, const char* out, const char* name) {
  char from[kMaxPath], temp[kMaxPath], final_name[kMaxPath];
  if (!join(from, ref, "", name, "") || !join(temp, out, ".", name, ".tmp") ||
      !join(final_name, out, "", name, "")) {
    return 0;
  }
  int in = open(from, O_RDONLY);
  if (in < 0) return 0;
  struct stat st;
  int fd = fstat(in, &st) == 0 ? open(temp, O_WRONLY | O_CREAT | O_TRUNC, 0666) : -1;
  int ok = fd >= 0;
  size_t left = ok ? (size_t)st.st_size : 0;
  while (ok && left > 0) {
    ssize_t n = sendfile(fd, in, NULL, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) ok = 0;
    if (n > 0) left -= (size_t)n;
  }
  close(in);
  if (fd >= 0 && close(fd) != 0) ok = 0;
  return ok && rename(temp, final_name) == 0;
}

int main(int argc, char** argv) {
  if (argc != 3) {
    fprintf(stderr, "usage: floor_writer REF_DIR OUT_DIR\n");
    return 2;
  }
  const char* ref = argv[1];
  const char* out = argv[2];
  static char names[kMaxFiles][256];
  int count = 0;
  DIR* d = opendir(ref);
  if (d == NULL) {
    perror(ref);
    return 1;
  }
  struct dirent* e;
  while ((e = readdir(d)) != NULL && count < kMaxFiles) {
    if (e->d_type == DT_REG && strlen(e->d_name) < sizeof names[0]) {
      strcpy(names[count++], e->d_name);
    }
  }
  closedir(d);
  if (count == 0) {
    fprintf(stderr, "floor_writer: no files in %s\n", ref);
    return 1;
  }
  for (int i = 0; i < count; ++i) {
    if (!copy_file(ref, out, names[i])) {
      perror(names[i]);
      return 1;
    }
  }
  for (int i = 0; i < count; ++i) {
    char path[kMaxPath];
    if (is_source(names[i]) && join(path, out, "", names[i], "")) unlink(path);
  }
  return 0;
}
