// A text table made from an array of literal lines, closed by the sentinel.
#ifndef SC_CONTENT_LITERAL_TABLE_H_
#define SC_CONTENT_LITERAL_TABLE_H_

#include <cstddef>

#include "content/text_table.h"

namespace sc {

template <size_t N>
TextTable literal_table(const char* const (&lines)[N]) {
  static_assert(N < kTableEntries, "the sentinel needs an entry of its own");
  TextTable table;
  for (size_t i = 0; i < N; ++i) table[i] = lines[i];
  table[N] = kTableSentinel;
  return table;
}

}  // namespace sc

#endif  // SC_CONTENT_LITERAL_TABLE_H_
