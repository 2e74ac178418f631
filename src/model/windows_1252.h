// Texts are Windows-1252, one byte per character: its letter case, for the
// keyword tests and the check codes, and its code points, for the UTF-8
// that a terminal, a spreadsheet or a JSON reader expects and that names
// typed on a command line arrive in.
#ifndef SC_MODEL_WINDOWS_1252_H_
#define SC_MODEL_WINDOWS_1252_H_

#include <cstdint>
#include <string>
#include <string_view>

namespace sc {

// To lower case: A-Z, the accented capitals 0xC0-0xDE (but 0xD7, the
// multiplication sign), and the pairs 0x8A/0x9A, 0x8C/0x9C, 0x8E/0x9E,
// 0x9F/0xFF.
unsigned char fold_1252(unsigned char c);
std::string to_lower_1252(std::string_view text);

// The five bytes that the code page leaves unassigned (0x81, 0x8D, 0x8F,
// 0x90, 0x9D) become the control characters of the same number, so no byte
// is lost.
std::string utf8_from_1252(std::string_view text);
char16_t code_point_1252(unsigned char byte);
void append_utf8(std::string& out, char16_t code_point);

// The other way, for names typed in UTF-8: the Windows-1252 bytes of `utf8`.
// False, with a message that names the first character that has no
// Windows-1252 form (or the first byte that is not UTF-8), in `err`; the
// unassigned bytes stand for the control characters of the same number.
bool windows_1252_from_utf8(std::string_view utf8, std::string* out, std::string* err);

}  // namespace sc

#endif  // SC_MODEL_WINDOWS_1252_H_
