#include "model/windows_1252.h"

#include <gtest/gtest.h>

#include <string>

namespace sc {
namespace {

TEST(Windows1252, BecomesUtf8WithoutLosingAByte) {
  EXPECT_EQ(utf8_from_1252("abc"), "abc");
  EXPECT_EQ(utf8_from_1252("\x80"), "\xE2\x82\xAC");          // euro sign
  EXPECT_EQ(utf8_from_1252("\x9F\xFF"), "\xC5\xB8\xC3\xBF");  // Y and y with diaeresis
  EXPECT_EQ(utf8_from_1252("CAF\xC9"), "CAF\xC3\x89");
  EXPECT_EQ(utf8_from_1252("\x81\x9D"), "\xC2\x81\xC2\x9D");  // unassigned: kept as controls
  EXPECT_EQ(utf8_from_1252(std::string("\0", 1)), std::string("\0", 1));
}

TEST(Windows1252, LowerCaseFoldsExactlyTheLettersOfTheCodePage) {
  int folded = 0;
  for (int c = 0; c < 256; ++c) {
    unsigned char lower = fold_1252(static_cast<unsigned char>(c));
    if (lower == c) continue;
    ++folded;
    // Every capital folds to a small letter that stays as it is.
    EXPECT_EQ(fold_1252(lower), lower) << c;
  }
  EXPECT_EQ(folded, 26 + 30 + 4);  // A-Z, 0xC0-0xDE less 0xD7, four pairs
  EXPECT_EQ(to_lower_1252("BRENTAVO \xC8\x8A\x9F\xD7"), "brentavo \xE8\x9A\xFF\xD7");
}

}  // namespace
}  // namespace sc
