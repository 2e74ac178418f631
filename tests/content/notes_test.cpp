// The notes page: its blocks, indentation, widths and lettering.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "content/content.h"
#include "content/table_lines.h"

namespace sc {
namespace {

// Builds the content lines once, on first call, and hands the same vector to every test below.
// table_lines stops at the sentinel, so the 72 counted lines never include it.
const std::vector<std::string>& note_lines() {
  static const std::vector<std::string> lines = table_lines(notes_table());
  return lines;
}

// These two line indexes are exempt only from the no-lowercase check. They still fall inside the
// stretch 24..64 that must hold text.
constexpr size_t kContact = 64, kContactMail = 65;

TEST(ContentNotes, LinesAreShortCapitalAndFreeOfTheDigitZero) {
  ASSERT_EQ(note_lines().size(), 72u);
  for (size_t i = 0; i < note_lines().size(); ++i) {
    const std::string& l = note_lines()[i];
    EXPECT_LE(l.size(), 106u) << "line " << i;
    EXPECT_EQ(l.find('0'), std::string::npos) << "line " << i << ": " << l;
    if (i == kContact || i == kContactMail) continue;
    EXPECT_TRUE(std::none_of(l.begin(), l.end(), [](unsigned char c) { return std::islower(c); }))
        << "line " << i << ": " << l;
  }
}

TEST(ContentNotes, BlocksKeepTheirIndentation) {
  struct Block {
    size_t from, to, indent;
  };
  // Lines holding text, with the blanks that stand before it.
  const Block blocks[] = {{0, 0, 23}, {1, 22, 2}, {34, 34, 54}, {46, 46, 9}, {65, 65, 62}};
  // indent_of returns the full size of an all-blank line. The EXPECT_LT below therefore fails on
  // an empty or all-blank line, which proves each block line has text after its blanks.
  for (const Block& b : blocks) {
    for (size_t i = b.from; i <= b.to; ++i) {
      EXPECT_EQ(indent_of(note_lines()[i]), b.indent) << "line " << i;
      EXPECT_LT(b.indent, note_lines()[i].size()) << "line " << i << " has no text";
    }
  }
  for (size_t i : {23, 31, 66, 67, 68, 69, 70, 71}) EXPECT_EQ(note_lines()[i], "") << "line " << i;
  EXPECT_EQ(note_lines()[45], "   ");
  for (size_t i = 24; i <= 64; ++i) {
    if (i == 31 || i == 45) continue;
    EXPECT_NE(note_lines()[i].find_first_not_of(' '), std::string::npos) << "line " << i;
  }
}

TEST(ContentNotes, AcknowledgementsStandInTwoColumns) {
  for (size_t i : {32, 33, 35, 36}) {
    const std::string& l = note_lines()[i];
    ASSERT_GT(l.size(), 52u) << "line " << i;
    EXPECT_LT(indent_of(l), 51u) << "line " << i << " needs a name at the left";
    EXPECT_EQ(l[51], ' ') << "line " << i;
    EXPECT_NE(l[52], ' ') << "line " << i << " needs its contribution at column 52";
  }
}

TEST(ContentNotes, ClubActivitiesIncludeAList) {
  EXPECT_TRUE(std::any_of(note_lines().begin() + 47, note_lines().begin() + 64,
                          [](const std::string& l) { return l.rfind("-", 0) == 0; }));
}

}  // namespace
}  // namespace sc
