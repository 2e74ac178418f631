#include "driver/built_in_files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/content.h"
#include "driver/write_table.h"
#include "platform/atomic_file.h"
#include "support/temp_dir.h"

namespace sc {
namespace {

struct FileCase {
  const char* file_name;
  TextTable (*table)();
  size_t lines;
};

// In the order they are written.
const FileCase kFiles[] = {
    {"BRENTAVO RUDUZO - SELMO_linea.txt", line_source_table, 454},
    {"BRENTAVO RUDUZO - SELMO_40517-.txt", train_source_table, 107},
    {"BRENTAVO RUDUZO - SELMO_40517_note.txt", notes_table, 72},
    {"BRENTAVO RUDUZO - SELMO_40517_rallentamenti.txt", slowdown_order_table, 46},
    {"BRENTAVO RUDUZO - SELMO_40517_scheda_treno.txt", train_sheet_table, 57},
};

ScenarioFiles files_in(const TempDir& dir) {
  return ScenarioFiles{dir.path(), kBuiltInRouteName, kBuiltInScenarioCode};
}

TEST(BuiltInFiles, EachTableGoesWithCrLfToItsOwnFile) {
  TempDir dir;
  write_built_in_files(files_in(dir));
  EXPECT_EQ(dir.entries().size(), std::size(kFiles));
  for (const FileCase& c : kFiles) {
    SCOPED_TRACE(c.file_name);
    ASSERT_TRUE(dir.exists(c.file_name));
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

// A directory standing at a file's name stops the writing there; the files
// before it are written, those after it are not.
TEST(BuiltInFiles, WrittenInListOrderUpToAFailure) {
  for (size_t failing = 0; failing < std::size(kFiles); ++failing) {
    SCOPED_TRACE(kFiles[failing].file_name);
    TempDir dir;
    std::filesystem::create_directory(dir.path() / kFiles[failing].file_name);
    EXPECT_THROW(write_built_in_files(files_in(dir)), FileError);
    for (size_t k = 0; k < std::size(kFiles); ++k) {
      if (k == failing) continue;
      EXPECT_EQ(dir.exists(kFiles[k].file_name), k < failing) << kFiles[k].file_name;
    }
  }
}

}  // namespace
}  // namespace sc
