#include "loader/source_files.h"

#include <system_error>

#include "platform/read_file.h"

namespace sc {

DiskSourceFiles::DiskSourceFiles(std::filesystem::path line, std::filesystem::path train,
                                 bool delete_after_use)
    : line_(std::move(line)), train_(std::move(train)), delete_after_use_(delete_after_use) {}

const std::filesystem::path& DiskSourceFiles::path(SourceKind kind) const {
  return kind == SourceKind::kLine ? line_ : train_;
}

bool DiskSourceFiles::exists(SourceKind kind) {
  std::error_code ec;
  return std::filesystem::exists(path(kind), ec);
}

std::optional<std::string> DiskSourceFiles::read(SourceKind kind) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path(kind), ec)) return std::nullopt;
  std::string bytes;
  std::string unused_reason;
  if (!read_file_bytes(path(kind), &bytes, &unused_reason)) return std::nullopt;
  return bytes;
}

void DiskSourceFiles::remove(SourceKind kind) {
  if (!delete_after_use_) return;
  std::error_code ec;
  std::filesystem::remove(path(kind), ec);
}

std::string DiskSourceFiles::display_name(SourceKind kind) const {
  return path(kind).filename().string();
}

}  // namespace sc
