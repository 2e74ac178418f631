// docs/authoring.md lists the documented range of every field the compiler
// checks; the list must be the record table's own. On a mismatch the test
// prints the block to paste between the markers.
#include <gtest/gtest.h>

#include "loader/record_table.h"
#include "support/build_paths.h"
#include "support/temp_dir.h"

namespace sc {
namespace {

constexpr const char* kBegin = "<!-- ranges: made from the record table -->\n";
constexpr const char* kEnd = "<!-- end of ranges -->\n";

std::string bound(int64_t v) { return v == kNoBound ? "" : std::to_string(v); }

// "1, 2, 11, 12" for a field with a set of values, its lowest bound otherwise.
std::string from_column(const RecordField& f) {
  if (f.only.empty()) return bound(f.min);
  std::string out;
  for (int64_t v : f.only) out += (out.empty() ? "" : ", ") + std::to_string(v);
  return out;
}

// One row per value field with a range, in table order.
std::string ranges_block() {
  std::string out =
      "| record | field | unit | from | to | stored as |\n|---|---|---|---|---|---|\n";
  for (RecordPart part : {RecordPart::kGeneral, RecordPart::kLine, RecordPart::kTrain}) {
    for (const RecordRow& row : record_table(part).rows) {
      for (const RecordField& f : row.fields) {
        if ((f.min == kNoBound && f.max == kNoBound) || f.role != FieldRole::kValue) continue;
        std::string line = std::string("| ") + row.name + " | " + f.name + " | " +
                           unit_symbol(f.unit) + " | " + from_column(f) + " | " +
                           (f.only.empty() ? bound(f.max) : "") + " | " + f.storage_text + " |\n";
        // The three progressive rows read the same fields.
        if (!out.ends_with(line)) out += line;
      }
    }
  }
  return out;
}

TEST(DocumentedRanges, AuthoringGuideListsTheRecordTablesRanges) {
  std::string doc = sc::read_file(std::filesystem::path(sc::source_dir()) / "docs/authoring.md");
  size_t begin = doc.find(kBegin);
  size_t end = doc.find(kEnd);
  ASSERT_NE(begin, std::string::npos);
  ASSERT_NE(end, std::string::npos);
  begin += std::string(kBegin).size();
  EXPECT_EQ(doc.substr(begin, end - begin), ranges_block()) << ranges_block();
}

}  // namespace
}  // namespace sc
