// docs/diagnostics.md's table of warnings is the catalogue's, row for row,
// and the names the command line knows are the catalogue's alone.
#include "loader/warning_catalogue.h"
#include "support/build_paths.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <string>

namespace sc {
namespace {

std::string table_rows() {
  std::string out;
  for (const WarningInfo& w : warning_catalogue()) {
    out += "| `" + std::string(w.name) + "` | " + std::string(w.text) + " |\n";
  }
  return out;
}

TEST(WarningCatalogue, TheDiagnosticsPageListsEveryWarningAsTheCatalogueDoes) {
  std::string doc = sc::read_file(std::filesystem::path(sc::source_dir()) / "docs/diagnostics.md");
  const std::string header = "| name | when |\n|---|---|\n";
  size_t begin = doc.find(header);
  ASSERT_NE(begin, std::string::npos);
  begin += header.size();
  size_t end = doc.find("\n\n", begin);
  ASSERT_NE(end, std::string::npos);
  EXPECT_EQ(doc.substr(begin, end + 1 - begin), table_rows()) << table_rows();
}

TEST(WarningCatalogue, FindsEveryNameAndOnlyThose) {
  for (const WarningInfo& w : warning_catalogue()) {
    const WarningInfo* found = find_warning(w.name);
    ASSERT_NE(found, nullptr) << w.name;
    EXPECT_EQ(found, &w);
  }
  EXPECT_EQ(find_warning("no-such-warning"), nullptr);
  EXPECT_EQ(find_warning(""), nullptr);
  // The two that leave a scenario hollow refuse it by default.
  EXPECT_TRUE(find_warning(kWarnMissingGeneral)->error_by_default);
  EXPECT_TRUE(find_warning(kWarnNoTrainRecords)->error_by_default);
  EXPECT_FALSE(find_warning(kWarnOutOfRange)->error_by_default);
}

}  // namespace
}  // namespace sc
