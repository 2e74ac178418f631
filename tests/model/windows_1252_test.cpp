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

TEST(Windows1252FromUtf8, StoresEveryCharacterThatHasAByte) {
  struct Case {
    std::string utf8;
    std::string bytes;
  };
  const Case cases[] = {
      {"VALLE ALTA - 2", "VALLE ALTA - 2"},
      {"CITT\xC3\x80", "CITT\xC0"},                      // À, Latin-1 range
      {"\xC3\xBF\xC2\xA0", "\xFF\xA0"},                  // ÿ and a no-break space
      {"\xE2\x82\xAC", "\x80"},                          // €
      {"\xC5\x92\xC5\xA0\xE2\x80\x99", "\x8C\x8A\x92"},  // Œ Š ’
      {"\xC2\x81", "\x81"},                              // the unassigned byte 0x81 as shown
      {"", ""},
  };
  for (const Case& c : cases) {
    std::string out = "old";
    std::string err;
    EXPECT_TRUE(windows_1252_from_utf8(c.utf8, &out, &err)) << c.utf8 << ": " << err;
    EXPECT_EQ(out, c.bytes) << c.utf8;
  }
}

TEST(Windows1252FromUtf8, NamesWhatItCannotStore) {
  struct Case {
    std::string utf8;
    const char* err;
  };
  const Case cases[] = {
      {"\xCE\xA9MEGA", "\"\xCE\xA9\" (U+03A9) has no Windows-1252 form"},
      {"A\xF0\x9F\x9A\x82", "\"\xF0\x9F\x9A\x82\" (U+1F682) has no Windows-1252 form"},
      {"\xC2\x80", "\"\xC2\x80\" (U+0080) has no Windows-1252 form"},
      {"CITT\xC0", "the byte 0xC0 at position 5 is not UTF-8"},
      {"\xC0\x80", "the byte 0xC0 at position 1 is not UTF-8"},      // overlong
      {"\xED\xA0\x80", "the byte 0xED at position 1 is not UTF-8"},  // a surrogate
      {"\xE2\x82", "the byte 0xE2 at position 1 is not UTF-8"},      // cut short
      {"a\x80", "the byte 0x80 at position 2 is not UTF-8"},
  };
  for (const Case& c : cases) {
    std::string out = "old";
    std::string err;
    EXPECT_FALSE(windows_1252_from_utf8(c.utf8, &out, &err)) << c.utf8;
    EXPECT_EQ(err, c.err);
    EXPECT_EQ(out, "old");
  }
}

}  // namespace
}  // namespace sc
