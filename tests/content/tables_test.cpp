// What the five built-in tables share: their size, the file each one is
// written to, CR LF line ends and the single-byte text.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "content/content.h"
#include "content/table_lines.h"
#include "support/temp_dir.h"

namespace sc {
namespace {

struct TableCase {
  const char* procedure;
  TextTable (*table)();
  void (*write)(const ScenarioFiles&);
  const char* file_name;
  size_t lines;
};

const TableCase kTables[] = {
    {"dati_linea", tabella_linea, dati_linea, "BRENTAVO RUDUZO - SELMO_linea.txt", 454},
    {"dati_treno", tabella_treno, dati_treno, "BRENTAVO RUDUZO - SELMO_40517-.txt", 107},
    {"dati_note", tabella_note, dati_note, "BRENTAVO RUDUZO - SELMO_40517_note.txt", 72},
    {"dati_rallentamenti", tabella_rallentamenti, dati_rallentamenti,
     "BRENTAVO RUDUZO - SELMO_40517_rallentamenti.txt", 46},
    {"dati_scheda", tabella_scheda, dati_scheda,
     "BRENTAVO RUDUZO - SELMO_40517_scheda_treno.txt", 57},
};

ScenarioFiles files_in(const TempDir& dir) {
  return ScenarioFiles{dir.path(), "BRENTAVO RUDUZO - SELMO", "40517"};
}

TEST(ContentTables, SentinelFollowsTheLastLineAndNothingAfterIt) {
  for (const TableCase& c : kTables) {
    SCOPED_TRACE(c.procedure);
    TextTable table = c.table();
    EXPECT_EQ(table[c.lines], kTableSentinel);
    EXPECT_EQ(std::count(table.begin(), table.begin() + c.lines, kTableSentinel), 0);
    EXPECT_TRUE(std::all_of(table.begin() + c.lines + 1, table.end(),
                            [](const std::string& e) { return e.empty(); }));
  }
}

TEST(ContentTables, EachProcedureWritesItsLinesWithCrLfToItsOwnFile) {
  for (const TableCase& c : kTables) {
    SCOPED_TRACE(c.procedure);
    TempDir dir;
    c.write(files_in(dir));
    ASSERT_EQ(dir.entries(), std::vector<std::string>{c.file_name});
    std::string bytes = dir.read(c.file_name);
    EXPECT_EQ(bytes, render_table(c.table()));

    // Exactly one CR LF per line, the last line included, and no lone CR or LF.
    size_t crlf = 0;
    for (size_t i = 0; i < bytes.size(); ++i) {
      if (bytes[i] == '\r') {
        ASSERT_LT(i + 1, bytes.size());
        ASSERT_EQ(bytes[i + 1], '\n') << "lone CR at byte " << i;
        ++crlf;
        ++i;
      } else {
        ASSERT_NE(bytes[i], '\n') << "lone LF at byte " << i;
      }
    }
    EXPECT_EQ(crlf, c.lines);
    EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
  }
}

TEST(ContentTables, TextIsPrintableAsciiSaveTheDegreeSignOfSixSignboards) {
  for (const TableCase& c : kTables) {
    SCOPED_TRACE(c.procedure);
    size_t degree_lines = 0;
    for (const std::string& line : table_lines(c.table())) {
      bool degree = false;
      for (unsigned char ch : line) {
        if (ch == 0xB0) {
          degree = true;
        } else {
          EXPECT_TRUE(ch >= 0x20 && ch < 0x7F) << "byte " << int(ch) << " in: " << line;
        }
      }
      if (degree) {
        EXPECT_EQ(line.rfind("cartello_indicatore,", 0), 0u) << line;
        ++degree_lines;
      }
    }
    EXPECT_EQ(degree_lines, std::string(c.procedure) == "dati_linea" ? 6u : 0u);
  }
}

}  // namespace
}  // namespace sc
