#include "platform/read_file.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

namespace sc {
namespace {

std::string quoted(const std::filesystem::path& file) { return "\"" + file.string() + "\""; }

}  // namespace

std::optional<std::string> read_file_bytes(const std::filesystem::path& file, std::string& error) {
  std::error_code ec;
  if (std::filesystem::is_directory(file, ec)) {
    error = quoted(file) + " is a directory";
    return std::nullopt;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "cannot read " + quoted(file) + ": " + std::strerror(errno);
    return std::nullopt;
  }
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) {
    error = "cannot read " + quoted(file) + ": " + std::strerror(errno);
    return std::nullopt;
  }
  return bytes;
}

}  // namespace sc
