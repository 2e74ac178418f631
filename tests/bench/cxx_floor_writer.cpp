// The C floor's work (floor_writer.c) done by a C++ program linked the usual
// way, with the shared C++ run-time: every file in REF_DIR written into
// OUT_DIR through a temporary file renamed over its name, then the two
// source files removed. Beside the C floor it shows what starting a C++
// program with a dynamically linked run-time costs.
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

bool replace_file(const std::string& out, const std::string& name, const char* bytes,
                  size_t size) {
  std::string temp = out + "/." + name + ".tmp";
  return sc::write_plain_file(temp.c_str(), bytes, size) &&
         rename(temp.c_str(), (out + "/" + name).c_str()) == 0;
}

bool copy_mapped(const std::string& ref, const std::string& out, const std::string& name) {
  int fd = open((ref + "/" + name).c_str(), O_RDONLY);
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
  bool ok = replace_file(out, name, static_cast<const char*>(bytes), size);
  if (bytes != nullptr) munmap(bytes, size);
  return ok;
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
    if (!copy_mapped(ref, out, name)) {
      std::perror(name.c_str());
      return 1;
    }
  }
  for (const std::string& name : names) {
    if (is_source(name)) unlink((out + "/" + name).c_str());
  }
  return 0;
}
