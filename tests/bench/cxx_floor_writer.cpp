// The C floor's work (floor_writer.c) done by a C++ program linked the usual
// way, with the shared C++ run-time: every file in REF_DIR written into
// OUT_DIR through a temporary file renamed over its name, then the two
// source files removed. Beside the C floor it shows what starting a C++
// program with a dynamically linked run-time costs.
#include <dirent.h>
#include <fcntl.h>
#include <sys/sendfile.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// Line sources end in "_linea.txt", train sources in "-.txt".
bool is_source(const std::string& name) {
  return name.ends_with("_linea.txt") || name.ends_with("-.txt");
}

std::vector<std::string> file_names(const std::string& dir) {
  std::vector<std::string> names;
  DIR* d = opendir(dir.c_str());
  if (d == nullptr) return names;
  while (dirent* e = readdir(d)) {
    if (e->d_type == DT_REG) names.emplace_back(e->d_name);
  }
  closedir(d);
  std::sort(names.begin(), names.end());
  return names;
}

// Copies the reference file into OUT/.NAME.tmp with sendfile, then renames
// that to OUT/NAME.
bool copy_file(const std::string& ref, const std::string& out, const std::string& name) {
  int in = open((ref + "/" + name).c_str(), O_RDONLY);
  if (in < 0) return false;
  std::string temp = out + "/." + name + ".tmp";
  struct stat st {};
  int fd = fstat(in, &st) == 0 ? open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666) : -1;
  bool ok = fd >= 0;
  auto left = ok ? static_cast<size_t>(st.st_size) : 0;
  while (ok && left > 0) {
    ssize_t n = sendfile(fd, in, nullptr, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) ok = false;
    if (n > 0) left -= static_cast<size_t>(n);
  }
  close(in);
  if (fd >= 0 && close(fd) != 0) ok = false;
  return ok && rename(temp.c_str(), (out + "/" + name).c_str()) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: cxx_floor_writer REF_DIR OUT_DIR\n");
    return 2;
  }
  std::string ref = argv[1];
  std::string out = argv[2];
  std::vector<std::string> names = file_names(ref);
  if (names.empty()) {
    std::fprintf(stderr, "cxx_floor_writer: no files in %s\n", ref.c_str());
    return 1;
  }
  for (const std::string& name : names) {
    if (!copy_file(ref, out, name)) {
      std::perror(name.c_str());
      return 1;
    }
  }
  for (const std::string& name : names) {
    if (is_source(name)) unlink((out + "/" + name).c_str());
  }
  return 0;
}
