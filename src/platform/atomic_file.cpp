#include "platform/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace sc {
namespace {

std::string system_reason() { return std::strerror(errno); }

// New files get the permissions a plain create would give them.
mode_t default_file_mode() {
  mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

}  // namespace

namespace {

std::string failure_message(const std::filesystem::path& path, const std::string& reason) {
  std::string message = "cannot write \"";
  message.append(path.string());
  message.append("\": ");
  message.append(reason);
  return message;
}

}  // namespace

FileError::FileError(const std::filesystem::path& path, const std::string& reason)
    : std::runtime_error(failure_message(path, reason)), path_(path) {}

FileError::FileError(const std::filesystem::path& path, const std::string& message, Message)
    : std::runtime_error(message), path_(path) {}

FileError FileError::with_message(const std::filesystem::path& path, const std::string& message) {
  return FileError(path, message, Message{});
}

AtomicFileWriter::AtomicFileWriter(std::filesystem::path path) : path_(std::move(path)) {
  std::filesystem::path dir = path_.parent_path();
  if (dir.empty()) dir = ".";
  std::string temp_name = path_.filename().string();
  temp_name.insert(0, 1, '.');
  temp_name.append(".tmpXXXXXX");
  std::string pattern = (dir / temp_name).string();
  std::vector<char> buf(pattern.begin(), pattern.end());
  buf.push_back('\0');
  fd_ = mkstemp(buf.data());
  if (fd_ < 0) throw FileError(path_, system_reason());
  temp_path_ = buf.data();
  if (fchmod(fd_, default_file_mode()) != 0) fail(system_reason());
}

AtomicFileWriter::~AtomicFileWriter() {
  if (fd_ >= 0) {
    close(fd_);
    unlink(temp_path_.c_str());
  }
}

void AtomicFileWriter::fail(const std::string& reason) {
  if (fd_ >= 0) {
    close(fd_);
    fd_ = -1;
    unlink(temp_path_.c_str());
  }
  throw FileError(path_, reason);
}

void AtomicFileWriter::write(std::string_view bytes) {
  const char* p = bytes.data();
  size_t left = bytes.size();
  while (left > 0) {
    ssize_t n = ::write(fd_, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      fail(system_reason());
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
}

void AtomicFileWriter::write_at(uint64_t offset, std::string_view bytes) {
  const char* p = bytes.data();
  size_t left = bytes.size();
  while (left > 0) {
    ssize_t n = ::pwrite(fd_, p, left, static_cast<off_t>(offset));
    if (n < 0) {
      if (errno == EINTR) continue;
      fail(system_reason());
    }
    p += n;
    offset += static_cast<uint64_t>(n);
    left -= static_cast<size_t>(n);
  }
}

// No fsync: the rename already guarantees that readers see the old file or
// the whole new one, and write() reports a full disk.
void AtomicFileWriter::commit() {
  if (close(fd_) != 0) {
    fd_ = -1;
    unlink(temp_path_.c_str());
    throw FileError(path_, system_reason());
  }
  fd_ = -1;
  if (rename(temp_path_.c_str(), path_.c_str()) != 0) {
    std::string reason = system_reason();
    unlink(temp_path_.c_str());
    throw FileError(path_, reason);
  }
}

void replace_file_atomically(const std::filesystem::path& path, std::string_view bytes) {
  AtomicFileWriter writer(path);
  writer.write(bytes);
  writer.commit();
}

}  // namespace sc
