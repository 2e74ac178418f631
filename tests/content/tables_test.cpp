// What the five built-in tables share: their size, the sentinel after the
// last line and the single-byte text.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "content/content.h"
#include "content/table_lines.h"

namespace sc {
namespace {

// A TableCase pairs a trace label with the function that builds the table and the number of
// content lines before its sentinel.
struct TableCase {
  const char* name;
  TextTable (*table)();
  size_t lines;
};

// These counts match the size asserts in the per-table tests.
const TableCase kTables[] = {
    {"line source", line_source_table, 454},
    {"train source", train_source_table, 107},
    {"notes", notes_table, 72},
    {"slowdown order", slowdown_order_table, 46},
    {"train sheet", train_sheet_table, 57},
};

TEST(ContentTables, SentinelFollowsTheLastLineAndNothingAfterIt) {
  for (const TableCase& c : kTables) {
    SCOPED_TRACE(c.name);
    TextTable table = c.table();
    // Indexing table[c.lines] requires the table to hold at least one entry past its content
    // lines.
    EXPECT_EQ(table[c.lines], kTableSentinel);
    EXPECT_EQ(std::count(table.begin(), table.begin() + c.lines, kTableSentinel), 0);
    // Every entry after the sentinel must be an empty string.
    EXPECT_TRUE(std::all_of(table.begin() + c.lines + 1, table.end(),
                            [](const std::string& e) { return e.empty(); }));
  }
}

TEST(ContentTables, TextIsPrintableAsciiSaveTheDegreeSignOfSixSignboards) {
  for (const TableCase& c : kTables) {
    SCOPED_TRACE(c.name);
    size_t degree_lines = 0;
    for (const std::string& line : table_lines(c.table())) {
      bool degree = false;
      for (unsigned char ch : line) {
        // Byte 0xB0 is the one exception. Every other byte must lie in 0x20..0x7E.
        if (ch == 0xB0) {
          degree = true;
        } else {
          EXPECT_TRUE(ch >= 0x20 && ch < 0x7F) << "byte " << int(ch) << " in: " << line;
        }
      }
      if (degree) {
        // A line with byte 0xB0 must begin with "cartello_indicatore,"; rfind(..., 0) == 0 is a
        // prefix test.
        EXPECT_EQ(line.rfind("cartello_indicatore,", 0), 0u) << line;
        ++degree_lines;
      }
    }
    // Comparing function pointers picks the expected count: 6 for the line source table, 0 for all
    // the others.
    EXPECT_EQ(degree_lines, c.table == line_source_table ? 6u : 0u);
  }
}

}  // namespace
}  // namespace sc
