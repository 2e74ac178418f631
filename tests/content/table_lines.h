// Small helpers for reading the built-in tables in tests.
#ifndef SC_TESTS_CONTENT_TABLE_LINES_H_
#define SC_TESTS_CONTENT_TABLE_LINES_H_

#include <string>
#include <vector>

#include "driver/scrivi_tabella.h"

namespace sc {

// The content lines: every entry before the sentinel.
inline std::vector<std::string> table_lines(const TextTable& table) {
  std::vector<std::string> lines;
  for (const std::string& entry : table) {
    if (entry == kTableSentinel) break;
    lines.push_back(entry);
  }
  return lines;
}

// Columns (from 0) that hold a '|'.
inline std::vector<size_t> bar_columns(const std::string& line) {
  std::vector<size_t> columns;
  for (size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '|') columns.push_back(i);
  }
  return columns;
}

// Number of leading blanks.
inline size_t indent_of(const std::string& line) {
  size_t n = line.find_first_not_of(' ');
  return n == std::string::npos ? line.size() : n;
}

}  // namespace sc

#endif  // SC_TESTS_CONTENT_TABLE_LINES_H_
