#include "tools/name_encoding.h"

#include <cstdio>
#include <optional>

#include "tools/windows_1252.h"

namespace sc {
namespace {

// One decoded character and the number of bytes it took.
struct Decoded {
  char32_t code_point;
  size_t length;
};

// The character at the start of `text`, or nullopt for a byte sequence that
// is not UTF-8 (overlong forms and surrogates included).
std::optional<Decoded> decode_one(std::string_view text) {
  auto byte = [&text](size_t i) { return static_cast<unsigned char>(text[i]); };
  unsigned char lead = byte(0);
  if (lead < 0x80) return Decoded{lead, 1};
  size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
  if (length == 0 || lead > 0xF4 || text.size() < length) return std::nullopt;
  char32_t cp = lead & (0x7F >> length);
  for (size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return std::nullopt;
    cp = (cp << 6) | (byte(i) & 0x3F);
  }
  constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
  if (cp < kLeast[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return std::nullopt;
  return Decoded{cp, length};
}

// The byte that stands for `cp` in Windows-1252, if any. The five bytes the
// code page leaves unassigned stand for the control characters of the same
// number, as they do when names are shown.
std::optional<unsigned char> byte_1252(char32_t cp) {
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<unsigned char>(cp);
  for (unsigned b = 0x80; b < 0xA0; ++b) {
    if (code_point_1252(static_cast<unsigned char>(b)) == cp) return static_cast<unsigned char>(b);
  }
  return std::nullopt;
}

std::string code_point_name(char32_t cp) {
  char text[16];
  std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(cp));
  return text;
}

}  // namespace

bool windows_1252_from_utf8(std::string_view utf8, std::string* out, std::string* err) {
  std::string bytes;
  for (size_t at = 0; at < utf8.size();) {
    std::optional<Decoded> ch = decode_one(utf8.substr(at));
    if (!ch) {
      char text[8];
      std::snprintf(text, sizeof text, "0x%02X", static_cast<unsigned char>(utf8[at]));
      *err = "the byte " + std::string(text) + " at position " + std::to_string(at + 1) +
             " is not UTF-8";
      return false;
    }
    std::optional<unsigned char> b = byte_1252(ch->code_point);
    if (!b) {
      *err = "\"" + std::string(utf8.substr(at, ch->length)) + "\" (" +
             code_point_name(ch->code_point) + ") has no Windows-1252 form";
      return false;
    }
    bytes += static_cast<char>(*b);
    at += ch->length;
  }
  *out = std::move(bytes);
  return true;
}

bool check_file_name_part(std::string_view what, std::string_view name, std::string* err) {
  if (name.empty()) {
    *err = "the " + std::string(what) + " is empty";
    return false;
  }
  if (name.find_first_of("/\\") != std::string_view::npos) {
    *err = "the " + std::string(what) + " \"" + std::string(name) +
           "\" holds a path separator (\"/\" or \"\\\")";
    return false;
  }
  return true;
}

}  // namespace sc
