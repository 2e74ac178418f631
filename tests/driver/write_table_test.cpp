#include "driver/write_table.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "support/temp_dir.h"

namespace sc {
namespace {

TEST(RenderTable, WritesEntriesUpToTheSentinelWithCrLf) {
  TextTable table;
  table[0] = "[generale]";
  table[1] = "";
  table[2] = std::string("GALLERIA 2\xB0");
  table[3] = "riferimento fine del file e oltre";  // longer line: ordinary
  table[4] = "RIFERIMENTO FINE DEL FILE";          // other case: ordinary
  table[5] = kTableSentinel;
  table[6] = "never written";
  EXPECT_EQ(render_table(table),
            std::string("[generale]\r\n\r\nGALLERIA 2\xB0\r\n") +
                "riferimento fine del file e oltre\r\nRIFERIMENTO FINE DEL FILE\r\n");
}

TEST(RenderTable, SentinelFirstGivesAnEmptyFile) {
  TextTable table;
  table[0] = kTableSentinel;
  EXPECT_EQ(render_table(table), "");
}

TEST(WriteTable, ReplacesAnExistingLongerFileWhole) {
  TempDir dir;
  auto file = dir.path() / "BRENTAVO RUDUZO - SELMO_40517_note.txt";
  dir.write("BRENTAVO RUDUZO - SELMO_40517_note.txt", std::string(1000, 'x'));
  TextTable table;
  table[0] = "uno";
  table[1] = kTableSentinel;
  write_table(table, file);
  EXPECT_EQ(dir.read("BRENTAVO RUDUZO - SELMO_40517_note.txt"), "uno\r\n");
  EXPECT_EQ(dir.entries().size(), 1u);
}

}  // namespace
}  // namespace sc
