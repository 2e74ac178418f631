#include "loader/keywords.h"

#include <gtest/gtest.h>

#include <string>

namespace sc {
namespace {

struct MatchCase {
  const char* item;
  const char* keyword;
  bool any_case;
  bool exact;
};

TEST(Keywords, SubstringTestsInBothModes) {
  const MatchCase cases[] = {
      {"pendenza", "pendenza", true, true},
      {"  xpendenzay  ", "pendenza", true, true},
      {"PenDenza", "pendenza", true, false},
      {"lunghezza percorso", "percorso", true, true},
      {"LUNGHEZZA PERCORSO", "lunghezza", true, false},
      {"Sfondo uno", "sfondo", true, false},
      {"pendenz", "pendenza", false, false},
      {"", "curva", false, false},
      {"indicatori_vmax", "indicat", true, true},
      {"indicatori-vmax", "indicatori_v", false, false},
      {"ripetizione segnali 4 codici", "4", true, true},
      {"[GENERALE]", "[generale]", true, false},
  };
  for (const MatchCase& c : cases) {
    EXPECT_EQ(contains_any_case(c.item, c.keyword), c.any_case) << c.item << " / " << c.keyword;
    EXPECT_EQ(contains_exact(c.item, c.keyword), c.exact) << c.item << " / " << c.keyword;
  }
}

// The letter pairs of Windows-1252, written out independently of the code.
bool same_letter(unsigned a, unsigned b) {
  if (a == b) return true;
  unsigned lo = a < b ? a : b;
  unsigned hi = a < b ? b : a;
  if (hi - lo == 0x20 && lo >= 'A' && lo <= 'Z') return true;
  if (hi - lo == 0x20 && lo >= 0xC0 && lo <= 0xDE && lo != 0xD7) return true;
  return (lo == 0x8A && hi == 0x9A) || (lo == 0x8C && hi == 0x9C) || (lo == 0x8E && hi == 0x9E) ||
         (lo == 0x9F && hi == 0xFF);
}

TEST(Keywords, AnyCaseFoldsExactlyTheWindows1252Letters) {
  int mismatches = 0;
  for (unsigned a = 0; a < 256; ++a) {
    for (unsigned b = 0; b < 256; ++b) {
      std::string item(1, static_cast<char>(a));
      std::string keyword(1, static_cast<char>(b));
      if (contains_any_case(item, keyword) != same_letter(a, b)) {
        ADD_FAILURE() << "bytes " << a << " and " << b;
        if (++mismatches > 10) return;
      }
    }
  }
}

TEST(Keywords, AnyCaseFoldsInsideLongerTexts) {
  EXPECT_TRUE(
      contains_any_case("\xC0VANTI \x8A"
                        "CURVA",
                        "\xE0vanti \x9A"
                        "curva"));
  EXPECT_FALSE(contains_any_case("\xD7", "\xF7"));
  EXPECT_FALSE(contains_any_case("STRASSE",
                                 "stra\xDF"
                                 "e"));
}

}  // namespace
}  // namespace sc
