#include "loader/keywords.h"

#include "model/windows_1252.h"

namespace sc {

bool contains_any_case(std::string_view item, std::string_view keyword) {
  if (keyword.size() > item.size()) return false;
  for (size_t start = 0; start + keyword.size() <= item.size(); ++start) {
    size_t i = 0;
    while (i < keyword.size() &&
           fold_1252(static_cast<unsigned char>(item[start + i])) ==
               fold_1252(static_cast<unsigned char>(keyword[i]))) {
      ++i;
    }
    if (i == keyword.size()) return true;
  }
  return false;
}

}  // namespace sc
