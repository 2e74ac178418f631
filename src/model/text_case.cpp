#include "model/text_case.h"

namespace sc {

std::string to_lower_1252(std::string_view text) {
  std::string out(text);
  for (char& ch : out) ch = static_cast<char>(fold_1252(static_cast<unsigned char>(ch)));
  return out;
}

}  // namespace sc
