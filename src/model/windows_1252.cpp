#include "model/windows_1252.h"

#include <cstdio>
#include <optional>

namespace sc {
namespace {

// Code points of the bytes 0x80 to 0x9F; the rest of the page is Latin-1.
constexpr char16_t kPoints80To9F[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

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

std::string to_lower_1252(std::string_view text) {
  std::string out(text);
  for (char& ch : out) ch = static_cast<char>(fold_1252(static_cast<unsigned char>(ch)));
  return out;
}

char16_t code_point_1252(unsigned char byte) {
  return (byte >= 0x80 && byte < 0xA0) ? kPoints80To9F[byte - 0x80] : static_cast<char16_t>(byte);
}

void append_utf8(std::string& out, char16_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

bool is_control(char16_t cp) { return cp < 0x20 || (cp >= 0x7F && cp < 0xA0); }

void append_hex_byte(std::string& out, unsigned v) {
  constexpr char kDigits[] = "0123456789ABCDEF";
  out += kDigits[(v >> 4) & 0xF];
  out += kDigits[v & 0xF];
}

void append_json_string(std::string& out, std::string_view text) {
  out += '"';
  for (char ch : text) {
    char16_t cp = code_point_1252(static_cast<unsigned char>(ch));
    if (cp == '"' || cp == '\\') {
      out += '\\';
      out += ch;
    } else if (is_control(cp)) {
      out += "\\u00";
      append_hex_byte(out, cp);
    } else {
      append_utf8(out, cp);
    }
  }
  out += '"';
}

std::string utf8_from_1252(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char ch : text) append_utf8(out, code_point_1252(static_cast<unsigned char>(ch)));
  return out;
}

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

}  // namespace sc
