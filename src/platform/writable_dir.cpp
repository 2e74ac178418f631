#include "platform/writable_dir.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/atomic_file.h"

namespace sc {

void check_directory_writable(const std::filesystem::path& file) {
  std::filesystem::path dir = file.parent_path();
  if (dir.empty()) dir = ".";
  struct stat st {};
  if (stat(dir.c_str(), &st) != 0) throw FileError(file, std::strerror(errno));
  if (!S_ISDIR(st.st_mode)) throw FileError(file, std::strerror(ENOTDIR));
  if (access(dir.c_str(), W_OK | X_OK) != 0) throw FileError(file, std::strerror(errno));
}

}  // namespace sc
