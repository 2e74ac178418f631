/*
 * Parses JSON text into a JsonValue tree with a recursive-descent Reader that walks a string_view
 * by index. value() picks the kind from the first character, and objects and arrays call it again
 * for each member, so nesting follows the call stack. parse_json accepts the text only when one
 * value parses and nothing but whitespace follows it; operator[] reads fields without inserting.
 */
#include "support/json_value.h"

#include <cstdlib>

namespace sc {
namespace {

class Reader {
 public:
  explicit Reader(std::string_view s) : s_(s) {}

  bool value(JsonValue& out) {
    skip();
    if (at_end()) return false;
    char c = s_[pos_];
    if (c == '{') return object(out);
    if (c == '[') return array(out);
    if (c == '"') {
      out.type = JsonValue::Type::kString;
      return string(out.text);
    }
    // Nothing is set for null: out keeps its default type, kNull.
    if (word("null")) return true;
    if (word("true") || word("false")) {
      out.type = JsonValue::Type::kBool;
      // After a match pos_ is past the word; "true" ends in "ue" and "false" in "se", so the last
      // two characters tell them apart.
      out.boolean = s_[pos_ - 1] == 'e' && s_[pos_ - 2] == 'u';
      return true;
    }
    return number(out);
  }

  bool finished() {
    skip();
    return at_end();
  }

 private:
  bool at_end() const { return pos_ >= s_.size(); }
  void skip() {
    while (!at_end() && (s_[pos_] == ' ' || s_[pos_] == '\t' || s_[pos_] == '\n' || s_[pos_] == '\r')) ++pos_;
  }
  bool eat(char c) {
    skip();
    if (at_end() || s_[pos_] != c) return false;
    ++pos_;
    return true;
  }
  // Matches the letters only and leaves any following character, so "nullx" fails later at
  // finished() or at the next separator.
  bool word(std::string_view w) {
    if (s_.substr(pos_, w.size()) != w) return false;
    pos_ += w.size();
    return true;
  }

  bool object(JsonValue& out) {
    out.type = JsonValue::Type::kObject;
    // Steps over the opening brace that value() has already seen.
    ++pos_;
    if (eat('}')) return true;
    do {
      skip();
      std::string key;
      // Keys must be strings; eat skips whitespace before the colon.
      if (at_end() || s_[pos_] != '"' || !string(key) || !eat(':')) return false;
      if (!value(out.fields[key])) return false;
    } while (eat(','));
    return eat('}');
  }

  bool array(JsonValue& out) {
    out.type = JsonValue::Type::kArray;
    ++pos_;
    if (eat(']')) return true;
    do {
      out.items.emplace_back();
      if (!value(out.items.back())) return false;
    } while (eat(','));
    return eat(']');
  }

  // Encodes code points below 0x10000, all that four hex digits can give: 0xE9 gives C3 A9, 0x20AC
  // gives E2 82 AC.
  static void append_utf8(std::string& out, unsigned cp) {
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

  bool string(std::string& out) {
    ++pos_;
    while (!at_end()) {
      char c = s_[pos_++];
      if (c == '"') return true;
      // Raw control characters below 0x20 inside a string are rejected; they must be escaped.
      if (static_cast<unsigned char>(c) < 0x20) return false;
      if (c != '\\') {
        out += c;
        continue;
      }
      if (at_end()) return false;
      char e = s_[pos_++];
      switch (e) {
        case '"': case '\\': case '/': out += e; break;
        case 'n': out += '\n'; break;
        case 't': out += '\t'; break;
        case 'r': out += '\r'; break;
        case 'b': out += '\b'; break;
        case 'f': out += '\f'; break;
        case 'u': {
          if (pos_ + 4 > s_.size()) return false;
          std::string hex(s_.substr(pos_, 4));
          char* end = nullptr;
          unsigned long cp = std::strtoul(hex.c_str(), &end, 16);
          if (end != hex.c_str() + 4) return false;
          pos_ += 4;
          append_utf8(out, static_cast<unsigned>(cp));
          break;
        }
        default: return false;
      }
    }
    return false;
  }

  bool number(JsonValue& out) {
    size_t start = pos_;
    if (!at_end() && s_[pos_] == '-') ++pos_;
    size_t digits = pos_;
    // Takes the longest run of digits, dots, exponent letters and signs, then requires strtod to
    // use all of it: "1-2" is one run, strtod stops at the '-', and the number fails.
    while (!at_end() && ((s_[pos_] >= '0' && s_[pos_] <= '9') || s_[pos_] == '.' || s_[pos_] == 'e' ||
                         s_[pos_] == 'E' || s_[pos_] == '+' || s_[pos_] == '-')) {
      ++pos_;
    }
    if (pos_ == digits) return false;
    std::string text(s_.substr(start, pos_ - start));
    char* end = nullptr;
    out.type = JsonValue::Type::kNumber;
    out.number = std::strtod(text.c_str(), &end);
    return end == text.c_str() + text.size();
  }

  std::string_view s_;
  size_t pos_ = 0;
};

}  // namespace

const JsonValue& JsonValue::operator[](const std::string& key) const {
  // Missing keys return a shared static null, so chains such as v["a"]["b"] work on absent fields
  // and nothing is inserted.
  static const JsonValue kNull;
  auto it = fields.find(key);
  return it == fields.end() ? kNull : it->second;
}

std::optional<JsonValue> parse_json(std::string_view text) {
  Reader reader(text);
  JsonValue v;
  // Trailing non-whitespace makes the whole text fail rather than being ignored.
  if (!reader.value(v) || !reader.finished()) return std::nullopt;
  return v;
}

}  // namespace sc
