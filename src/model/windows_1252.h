// Stored names are Windows-1252, one byte per character; what a terminal,
// a spreadsheet or a JSON reader expects is UTF-8.
#ifndef SC_TOOLS_WINDOWS_1252_H_
#define SC_TOOLS_WINDOWS_1252_H_

#include <cstdint>
#include <string>
#include <string_view>

namespace sc {

// The five bytes that the code page leaves unassigned (0x81, 0x8D, 0x8F,
// 0x90, 0x9D) become the control characters of the same number, so no byte
// is lost.
std::string utf8_from_1252(std::string_view text);
char16_t code_point_1252(unsigned char byte);
void append_utf8(std::string& out, char16_t code_point);

}  // namespace sc

#endif  // SC_TOOLS_WINDOWS_1252_H_
