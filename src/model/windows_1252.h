// Texts are Windows-1252, one byte per character: its letter case, for the
// keyword tests and the check codes, and its code points, for the UTF-8
// that a terminal, a spreadsheet or a JSON reader expects and that names
// typed on a command line arrive in.
#ifndef SC_MODEL_WINDOWS_1252_H_
#define SC_MODEL_WINDOWS_1252_H_

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace sc {

// To lower case: A-Z, the accented capitals 0xC0-0xDE (but 0xD7, the
// multiplication sign), and the pairs 0x8A/0x9A, 0x8C/0x9C, 0x8E/0x9E,
// 0x9F/0xFF.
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

inline unsigned char fold_1252(unsigned char c) { return kFold1252[c]; }
std::string to_lower_1252(std::string_view text);

// The five bytes that the code page leaves unassigned (0x81, 0x8D, 0x8F,
// 0x90, 0x9D) become the control characters of the same number, so no byte
// is lost.
std::string utf8_from_1252(std::string_view text);
char16_t code_point_1252(unsigned char byte);
void append_utf8(std::string& out, char16_t cp);
// C0 and C1 control characters, which break a line on a terminal or in JSON.
bool is_control(char16_t cp);
// Two upper-case hex digits.
void append_hex_byte(std::string& out, unsigned v);
// A JSON string (quotes included) in UTF-8, control characters escaped.
void append_json_string(std::string& out, std::string_view text);

// The other way, for names typed in UTF-8: the Windows-1252 bytes of `utf8`.
// False, with a message that names the first character that has no
// Windows-1252 form (or the first byte that is not UTF-8), in `err`; the
// unassigned bytes stand for the control characters of the same number.
bool windows_1252_from_utf8(std::string_view utf8, std::string* out, std::string* err);

}  // namespace sc

#endif  // SC_MODEL_WINDOWS_1252_H_
