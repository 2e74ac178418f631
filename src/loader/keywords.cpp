/*
 * Reports whether a keyword occurs anywhere in an item, with both folded by fold_1252. It tries
 * each start offset, and compares the rest of the keyword only where the folded first byte
 * matches.
 */
#include "loader/keywords.h"

#include "model/windows_1252.h"

namespace sc {

bool contains_any_case(std::string_view item, std::string_view keyword) {
  if (keyword.empty()) return true;
  if (keyword.size() > item.size()) return false;
  // Most places differ at their first byte: test that one alone first.
  const unsigned char first = fold_1252(static_cast<unsigned char>(keyword[0]));
  // The size check above keeps this from wrapping below zero. For example, with a 5-byte item and
  // a 3-byte keyword, starts 0 to 2 are tried.
  const size_t last_start = item.size() - keyword.size();
  for (size_t start = 0; start <= last_start; ++start) {
    if (fold_1252(static_cast<unsigned char>(item[start])) != first) continue;
    size_t i = 1;
    while (i < keyword.size() && fold_1252(static_cast<unsigned char>(item[start + i])) ==
                                     fold_1252(static_cast<unsigned char>(keyword[i]))) {
      ++i;
    }
    if (i == keyword.size()) return true;
  }
  return false;
}

}  // namespace sc
