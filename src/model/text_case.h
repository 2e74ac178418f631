// Letter case in Windows-1252: A-Z, the accented capitals 0xC0-0xDE (but
// 0xD7, the multiplication sign), and the pairs 0x8A/0x9A, 0x8C/0x9C,
// 0x8E/0x9E, 0x9F/0xFF.
#ifndef SC_MODEL_TEXT_CASE_H_
#define SC_MODEL_TEXT_CASE_H_

#include <string>
#include <string_view>

namespace sc {

unsigned char fold_1252(unsigned char c);  // to lower case
std::string to_lower_1252(std::string_view text);

}  // namespace sc

#endif  // SC_MODEL_TEXT_CASE_H_
