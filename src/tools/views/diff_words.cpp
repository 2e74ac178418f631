#include "tools/views/diff_words.h"

#include <cstdio>
#include <cstdlib>

#include "model/reading_text.h"
#include "model/windows_1252.h"

namespace sc {
namespace {

constexpr std::string_view kArrow = " \u2192 ";

// "km 5.800 signal" or "station SAN NICOLÒ (km 19.500)" or "train".
std::string placed(const Subject& what, bool name_first) {
  std::string text;
  if (what.metre && !(name_first && !what.name.empty())) text += "km " + km_text(*what.metre) + " ";
  text += what.kind;
  if (!what.name.empty()) text += " " + what.name;
  if (what.metre && name_first && !what.name.empty()) {
    text += " (km " + km_text(*what.metre) + ")";
  }
  return text;
}

Change base(ChangeKind change, const Subject& what) {
  Change c;
  c.change = change;
  c.kind = what.kind;
  c.name = what.name;
  c.metre = what.metre;
  return c;
}

// True for the UTF-8 of a C1 control character (U+0080 to U+009F).
bool c1_at(std::string_view text, size_t i) {
  return i + 1 < text.size() && static_cast<unsigned char>(text[i]) == 0xC2 &&
         static_cast<unsigned char>(text[i + 1]) < 0xA0;
}

}  // namespace

std::string km_span_text(int32_t from, int32_t to) {
  return km_text(from) + "\u2013" + km_text(to);
}

std::string signed_text(int64_t value) { return (value > 0 ? "+" : "") + std::to_string(value); }

Change added_change(const Subject& what, const std::string& details) {
  Change c = base(ChangeKind::kAdded, what);
  c.after = details;
  c.line = placed(what, false) + " added" + (details.empty() ? "" : ": " + details);
  return c;
}

Change removed_change(const Subject& what, const std::string& details) {
  Change c = base(ChangeKind::kRemoved, what);
  c.before = details;
  c.line = placed(what, false) + " removed" + (details.empty() ? "" : ": " + details);
  return c;
}

Change moved_change(const Subject& what, int32_t to_metre, std::optional<int32_t> from_cell,
                    std::optional<int32_t> to_cell) {
  Change c = base(ChangeKind::kMoved, what);
  c.field = "km";
  c.before = km_text(what.metre.value_or(0));
  c.after = km_text(to_metre);
  c.line = placed(what, false) + " moved to km " + c.after;
  if (from_cell && to_cell) {
    c.line += " (cell " + std::to_string(*from_cell) + std::string(kArrow) +
              std::to_string(*to_cell) + ")";
  }
  return c;
}

Change field_change(const Subject& what, const std::string& field, const std::string& before,
                    const std::string& after) {
  Change c = base(ChangeKind::kChanged, what);
  c.field = field;
  c.before = before;
  c.after = after;
  c.line = placed(what, true) + ": " + (field.empty() ? "" : field + " ") + before +
           std::string(kArrow) + after;
  return c;
}

Change stretch_change(const std::string& kind, int32_t from, int32_t to, const std::string& before,
                      const std::string& after, std::string_view unit) {
  Change c = base(ChangeKind::kChanged, Subject{kind, "", from});
  c.end_metre = to;
  c.field = kind;
  c.before = before;
  c.after = after;
  c.line = "km " + km_span_text(from, to) + " " + kind + " " + before + std::string(kArrow) + after;
  if (!unit.empty()) c.line += " " + std::string(unit);
  return c;
}

std::string printable_line(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (size_t i = 0; i < utf8.size(); ++i) {
    auto b = static_cast<unsigned char>(utf8[i]);
    if (b < 0x20 || b == 0x7F || c1_at(utf8, i)) {
      unsigned code = c1_at(utf8, i) ? static_cast<unsigned char>(utf8[++i]) : b;
      out += "\\x";
      append_hex_byte(out, code);
    } else if (b == '\\') {
      out += "\\\\";
    } else {
      out += utf8[i];
    }
  }
  return out;
}

}  // namespace sc
