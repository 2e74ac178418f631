#include "driver/write_table.h"

#include "platform/atomic_file.h"

namespace sc {

std::string render_table(const TextTable& table) {
  std::string out;
  for (const std::string& entry : table) {
    if (entry == kTableSentinel) break;
    out += entry;
    out += "\r\n";
  }
  return out;
}

void write_table(const TextTable& table, const std::filesystem::path& file) {
  replace_file_atomically(file, render_table(table));
}

}  // namespace sc
