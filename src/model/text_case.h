// Letter case in Windows-1252: A-Z, the accented capitals 0xC0-0xDE (but
// 0xD7, the multiplication sign), and the pairs 0x8A/0x9A, 0x8C/0x9C,
// 0x8E/0x9E, 0x9F/0xFF.
#ifndef SC_MODEL_TEXT_CASE_H_
#define SC_MODEL_TEXT_CASE_H_

#include <array>
#include <string>
#include <string_view>

namespace sc {

constexpr unsigned char fold_1252_rule(unsigned char c) {
  if (c >= 'A' && c <= 'Z') return static_cast<unsigned char>(c + 0x20);
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return static_cast<unsigned char>(c + 0x20);
  switch (c) {
    case 0x8A: return 0x9A;
    case 0x8C: return 0x9C;
    case 0x8E: return 0x9E;
    case 0x9F: return 0xFF;
    default: return c;
  }
}

// The rule for every byte, made when the program is compiled: keyword tests
// fold every byte they compare.
inline constexpr std::array<unsigned char, 256> kFold1252 = [] {
  std::array<unsigned char, 256> table{};
  for (int c = 0; c < 256; ++c) table[c] = fold_1252_rule(static_cast<unsigned char>(c));
  return table;
}();

// To lower case.
inline unsigned char fold_1252(unsigned char c) { return kFold1252[c]; }
std::string to_lower_1252(std::string_view text);

}  // namespace sc

#endif  // SC_MODEL_TEXT_CASE_H_
