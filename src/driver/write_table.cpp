#include "driver/write_table.h"

#include <cstring>

#include "platform/atomic_file.h"

namespace sc {
namespace {

constexpr std::string_view kLineEnd = "\r\n";

}  // namespace

std::string render_table(const TextTable& table) {
  size_t size = 0;
  for (const std::string& entry : table) {
    if (entry == kTableSentinel) break;
    size += entry.size() + kLineEnd.size();
  }
  std::string out;
  out.reserve(size);
  for (const std::string& entry : table) {
    if (entry == kTableSentinel) break;
    out += entry;
    out += kLineEnd;
  }
  return out;
}

void write_table(const TextTable& table, const std::filesystem::path& file) {
  replace_file_atomically(file, render_table(table));
}

std::string render_lines(std::span<const char* const> lines) {
  size_t size = 0;
  for (const char* line : lines) size += std::strlen(line) + kLineEnd.size();
  std::string out;
  out.reserve(size);
  for (const char* line : lines) {
    out += line;
    out += kLineEnd;
  }
  return out;
}

void write_table_lines(std::span<const char* const> lines, const std::filesystem::path& file) {
  replace_file_atomically(file, render_lines(lines));
}

}  // namespace sc
