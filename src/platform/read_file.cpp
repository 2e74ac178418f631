#include "platform/read_file.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

namespace sc {
namespace {

std::string quoted(const std::filesystem::path& file) { return "\"" + file.string() + "\""; }

}  // namespace

bool read_file_bytes(const std::filesystem::path& file, std::string* bytes, std::string* err) {
  std::error_code ec;
  if (std::filesystem::is_directory(file, ec)) {
    *err = quoted(file) + " is a directory";
    return false;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    *err = "cannot read " + quoted(file) + ": " + std::strerror(errno);
    return false;
  }
  bytes->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (in.bad()) {
    *err = "cannot read " + quoted(file) + ": " + std::strerror(errno);
    return false;
  }
  return true;
}

}  // namespace sc
