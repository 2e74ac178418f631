#include "model/text_case.h"

namespace sc {

unsigned char fold_1252(unsigned char c) {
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

std::string to_lower_1252(std::string_view text) {
  std::string out(text);
  for (char& ch : out) ch = static_cast<char>(fold_1252(static_cast<unsigned char>(ch)));
  return out;
}

}  // namespace sc
