#include "loader/source_files.h"

#include <system_error>

#include "platform/atomic_file.h"
#include "platform/read_file.h"

namespace sc {

DiskSourceFiles::DiskSourceFiles(std::filesystem::path line, std::filesystem::path train)
    : line_(std::move(line)), train_(std::move(train)) {}

const std::filesystem::path& DiskSourceFiles::path(SourceKind kind) const {
  return kind == SourceKind::kLine ? line_ : train_;
}

// A name that is there counts, even a symlink that leads nowhere: reading it
// then says why it cannot be read.
bool DiskSourceFiles::exists(SourceKind kind) {
  std::error_code ec;
  return std::filesystem::exists(std::filesystem::symlink_status(path(kind), ec));
}

// A source that is there but cannot be read stops the run: the disk or the
// file is at fault, not the scenario.
std::optional<std::string> DiskSourceFiles::read(SourceKind kind) {
  std::string bytes;
  std::string reason;
  if (!read_file_bytes(path(kind), &bytes, &reason)) {
    throw FileError::with_message(path(kind), reason);
  }
  return bytes;
}

std::string DiskSourceFiles::display_name(SourceKind kind) const {
  return path(kind).filename().string();
}

}  // namespace sc
