// The floor of the whole-run comparison: writes the bytes of every file in
// REF_DIR into OUT_DIR with plain writes, then removes the two source files
// as the one-shot run does. The reference files are mapped, not read, so
// taking their bytes costs what taking them from the program image would.
#include <dirent.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "plain_write.h"

namespace {

bool ends_with(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// Line sources end in "_linea.txt", train sources in "-.txt".
bool is_source(const std::string& name) {
  return ends_with(name, "_linea.txt") || ends_with(name, "-.txt");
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

bool copy_mapped(const std::string& from, const std::string& to) {
  int fd = open(from.c_str(), O_RDONLY);
  if (fd < 0) return false;
  struct stat st {};
  if (fstat(fd, &st) != 0) {
    close(fd);
    return false;
  }
  auto size = static_cast<size_t>(st.st_size);
  void* bytes = size > 0 ? mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0) : nullptr;
  close(fd);
  if (bytes == MAP_FAILED) return false;
  bool ok = sc::write_plain_file(to.c_str(), static_cast<const char*>(bytes), size);
  if (bytes != nullptr) munmap(bytes, size);
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: floor_writer REF_DIR OUT_DIR\n");
    return 2;
  }
  std::string ref = argv[1];
  std::string out = argv[2];
  std::vector<std::string> names = file_names(ref);
  if (names.empty()) {
    std::fprintf(stderr, "floor_writer: no files in %s\n", ref.c_str());
    return 1;
  }
  for (const std::string& name : names) {
    if (!copy_mapped(ref + "/" + name, out + "/" + name)) {
      std::perror(name.c_str());
      return 1;
    }
  }
  for (const std::string& name : names) {
    if (is_source(name)) unlink((out + "/" + name).c_str());
  }
  return 0;
}
