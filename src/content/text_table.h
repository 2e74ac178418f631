// The shape of a built-in table: its lines, closed by a sentinel entry.
#ifndef SC_CONTENT_TEXT_TABLE_H_
#define SC_CONTENT_TEXT_TABLE_H_

#include <array>
#include <cstddef>
#include <string>

namespace sc {

// The entry after the last content line; never written.
inline constexpr const char* kTableSentinel = "riferimento fine del file";
inline constexpr size_t kTableEntries = 1001;

// Up to 1000 content lines and the sentinel; entries are Windows-1252 bytes.
using TextTable = std::array<std::string, kTableEntries>;

}  // namespace sc

#endif  // SC_CONTENT_TEXT_TABLE_H_
