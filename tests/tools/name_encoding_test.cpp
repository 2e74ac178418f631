#include "tools/name_encoding.h"

#include <gtest/gtest.h>

namespace sc {
namespace {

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

TEST(CheckFileNamePart, RefusesEmptyNamesAndPathSeparators) {
  struct Case {
    const char* name;
    const char* err;  // empty: accepted
  };
  const Case cases[] = {
      {"VALLE", ""},
      {"BRENTAVO RUDUZO - SELMO", ""},
      {"", "the route name is empty"},
      {"a/b", "the route name \"a/b\" holds a path separator (\"/\" or \"\\\")"},
      {"a\\b", "the route name \"a\\b\" holds a path separator (\"/\" or \"\\\")"},
      {"..", ""},
  };
  for (const Case& c : cases) {
    std::string err;
    EXPECT_EQ(check_file_name_part("route name", c.name, &err), *c.err == '\0') << c.name;
    EXPECT_EQ(err, c.err) << c.name;
  }
}

}  // namespace
}  // namespace sc
