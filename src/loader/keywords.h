// Keyword tests are substring tests, in one of two modes fixed per keyword.
#ifndef SC_LOADER_KEYWORDS_H_
#define SC_LOADER_KEYWORDS_H_

#include <string_view>

namespace sc {

// Letters compared without regard to case, in Windows-1252.
bool contains_any_case(std::string_view item, std::string_view keyword);

// Byte-for-byte comparison.
inline bool contains_exact(std::string_view item, std::string_view keyword) {
  return item.find(keyword) != std::string_view::npos;
}

}  // namespace sc

#endif  // SC_LOADER_KEYWORDS_H_
