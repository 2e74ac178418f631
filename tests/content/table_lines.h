// Small helpers for reading the built-in tables in tests.
#ifndef SC_TESTS_CONTENT_TABLE_LINES_H_
#define SC_TESTS_CONTENT_TABLE_LINES_H_

#include <algorithm>
#include <string>
#include <vector>

#include "content/text_table.h"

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

inline std::string trim(const std::string& s) {
  size_t a = s.find_first_not_of(' ');
  return a == std::string::npos ? "" : s.substr(a, s.find_last_not_of(' ') - a + 1);
}

inline std::vector<std::string> split_commas(const std::string& line) {
  std::vector<std::string> out(1);
  for (char c : line) {
    if (c == ',') {
      out.emplace_back();
    } else {
      out.back() += c;
    }
  }
  return out;
}

inline bool is_digits(const std::string& s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Blanks, an optional minus, then digits: a number right-aligned in its field.
inline bool is_padded_number(const std::string& field) {
  std::string n = field.substr(indent_of(field));
  return is_digits(n.substr(0, 1) == "-" ? n.substr(1) : n);
}

// A capital letter, then capitals or the characters of `extra`.
inline bool is_capital_name(const std::string& s, const std::string& extra) {
  if (s.empty() || s[0] < 'A' || s[0] > 'Z') return false;
  return std::all_of(s.begin(), s.end(), [&](char c) {
    return (c >= 'A' && c <= 'Z') || extra.find(c) != std::string::npos;
  });
}

}  // namespace sc

#endif  // SC_TESTS_CONTENT_TABLE_LINES_H_
