#include "loader/record_checks.h"

#include <cstdio>

#include "loader/read_extent.h"
#include "loader/record_names.h"
#include "loader/value_checks.h"
#include "model/windows_1252.h"

namespace sc {
namespace {

std::string in_quotes(std::string_view text) { return "\"" + std::string(text) + "\""; }
// Messages are UTF-8; source text is Windows-1252.
std::string quoted_source(std::string_view text) { return in_quotes(utf8_from_1252(text)); }

const char* part_name(RecordPart part) {
  switch (part) {
    case RecordPart::kGeneral: return "the line file's general section";
    case RecordPart::kLine: return "the line file";
    case RecordPart::kTrain: return "the train file";
  }
  return "";
}

// Where the item would have meant something, if anywhere else.
std::string elsewhere(RecordPart part, std::string_view item) {
  for (RecordPart other : {RecordPart::kGeneral, RecordPart::kLine, RecordPart::kTrain}) {
    if (other != part && record_name(other, item) != nullptr) {
      return "; it is a record of " + std::string(part_name(other));
    }
  }
  std::string near = closest_keyword(part, item);
  return near.empty() ? std::string() : "; did you mean " + in_quotes(near) + "?";
}

void warn_unknown(LoadContext& ctx, std::string_view keyword) {
  ItemSpot key = ctx.in().record_item(0);
  std::string_view word = trimmed_item(keyword);
  if (word.empty() || is_section_heading(word) || key.line == ctx.diag.quiet_line) return;
  ctx.diag.quiet_line = key.line;
  if (ctx.part == RecordPart::kTrain) ++ctx.diag.train_passed_over;
  Warning w;
  static_cast<SourceSpot&>(w) = ctx.spot_of(0);
  w.name = kWarnUnknownRecord;
  w.text = quoted_source(word) + " opens no record of " + part_name(ctx.part) +
           "; its line is passed over" + elsewhere(ctx.part, word);
  std::string near = closest_keyword(ctx.part, word);
  if (!near.empty() && w.text.ends_with("?")) {
    Fix fix;
    fix.title = "write " + in_quotes(near);
    fix.at = w;
    fix.length = static_cast<int>(word.size());
    fix.replacement = near;
    w.fixes.push_back(std::move(fix));
  }
  ctx.warn(w);
}

// The bytes as Windows-1252 characters, in quotes; a byte that is no
// printable character there shows as \xNN.
std::string shown_bytes(std::string_view bytes) {
  std::string out = "\"";
  for (char c : bytes) {
    char16_t cp = code_point_1252(static_cast<unsigned char>(c));
    if (is_control(cp)) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X",
                    static_cast<unsigned>(static_cast<unsigned char>(c)));
      out += hex;
    } else {
      append_utf8(out, cp);
    }
  }
  return out + "\"";
}

bool is_continuation(unsigned char c) { return c >= 0x80 && c <= 0xBF; }

// The length of a UTF-8 sequence that a lead byte starts; 0 for no lead byte.
size_t sequence_length(unsigned char c) {
  if (c >= 0xC2 && c <= 0xDF) return 2;
  if (c >= 0xE0 && c <= 0xEF) return 3;
  if (c >= 0xF0 && c <= 0xF4) return 4;
  return 0;
}

void warn_utf8(LoadContext& ctx) {
  ItemReader& in = ctx.in();
  for (size_t i = 1; i < in.record_items(); ++i) {
    ItemSpot spot = in.record_item(i);
    size_t end = i + 1 < in.record_items() ? in.record_item(i + 1).offset : in.offset();
    std::string_view text = in.bytes().substr(spot.offset, end - spot.offset);
    size_t at = find_utf8_sequence(text);
    if (at == std::string_view::npos) continue;
    // Point at the sequence itself when it lies on the item's first line.
    if (text.substr(0, at).find_first_of("\r\n") == std::string_view::npos) spot.offset += at;
    std::string sequence(text.substr(at, sequence_length(static_cast<unsigned char>(text[at]))));
    std::string one_byte;
    std::string why;
    std::string outside = windows_1252_from_utf8(sequence, &one_byte, &why)
                              ? std::string()
                              : "; Windows-1252 has no such character, so no source can hold it";
    ctx.warn(kWarnUtf8,
             "the text holds the UTF-8 sequence " + in_quotes(sequence) +
                 "; sources are Windows-1252, one byte per character, so it is stored as the " +
                 std::to_string(sequence.size()) + " characters " + shown_bytes(sequence) + outside,
             ctx.spot_at(*ctx.open_kind, spot));
    return;
  }
}

// The items left on the line that hold something, split as the reader splits.
int count_items(std::string_view rest) {
  int items = 0;
  for (const ItemSpan& item : items_of_line(rest)) items += item.end > item.start ? 1 : 0;
  return items;
}

// A text field that ends the record: a comma in it ends it early.
bool ends_in_text(const RecordRow& row, size_t items) {
  return !row.fields.empty() && items == row.fields.size() + 1 &&
         row.fields.back().role == FieldRole::kText;
}

// The record's last item and the rest of its line, as one text in double
// quotes; empty when it cannot be one (it holds a double quote already).
std::string quoted_rest(const ItemReader& in) {
  ItemSpot last = in.last_item();
  std::string_view line = in.line_text(last);
  std::string_view rest = trimmed_item(line.substr(last.offset - last.line_start));
  if (rest.find('"') != std::string_view::npos) return "";
  return "\"" + std::string(rest) + "\"";
}

void warn_short(LoadContext& ctx, const ShortRecord& s) {
  Warning w;
  static_cast<SourceSpot&>(w) = ctx.spot_at(*ctx.open_kind, s.line_end);
  w.name = kWarnMissingItems;
  w.text = short_record_text(ctx.diag.current_record, s) +
           (s.needs - s.values == 1 ? "; it is taken from line " : "; they are taken from line ") +
           std::to_string(s.next->line);
  w.notes.push_back(Note{ctx.spot_at(*ctx.open_kind, *s.next), "reading went on into this line"});
  ctx.warn(w);
}

void warn_extra(LoadContext& ctx, const RecordRow* row, int extra) {
  ItemReader& in = ctx.in();
  std::string name = ctx.diag.current_record;
  Warning w;
  static_cast<SourceSpot&>(w) = ctx.spot_at(*ctx.open_kind, in.next_item());
  w.name = kWarnExtraItems;
  w.text =
      std::to_string(extra) + (extra == 1 ? " item" : " items") + " left over after the " + name +
      " record; " +
      (extra == 1 ? "it is read as a record of its own" : "they are read as records of their own");
  std::string quoted =
      row != nullptr && ends_in_text(*row, in.record_items()) ? quoted_rest(in) : std::string();
  if (!quoted.empty()) {
    ItemSpot last = in.last_item();
    w.text += "; a text with a comma is written in double quotes: " + utf8_from_1252(quoted);
    Fix fix;
    fix.title = "put the " + std::string(row->fields.back().name) + " in double quotes";
    fix.at = ctx.spot_at(*ctx.open_kind, last);
    fix.length = static_cast<int>(quoted.size()) - 2;
    fix.replacement = quoted;
    w.fixes.push_back(std::move(fix));
  }
  ctx.warn(w);
}

void warn_shape(LoadContext& ctx, const RecordRow* row) {
  ItemReader& in = ctx.in();
  ItemSpot key = in.record_item(0);
  // Nothing read after the keyword: a record skipped on purpose (a curve
  // compiled without the plan); its values pass as items of no record.
  if (in.record_items() == 1) {
    ctx.diag.quiet_line = key.line;
    return;
  }
  std::optional<ShortRecord> s = row != nullptr ? short_record(in, *row) : std::nullopt;
  if (s) {
    warn_short(ctx, *s);
    ctx.diag.quiet_line = in.last_item().line;
    return;
  }
  if (in.eof() || in.at_line_start()) return;
  int extra = count_items(in.rest_of_line());
  if (extra == 0) return;
  ctx.diag.quiet_line = key.line;
  warn_extra(ctx, row, extra);
}

}  // namespace

size_t find_utf8_sequence(std::string_view text) {
  for (size_t i = 0; i < text.size(); ++i) {
    size_t n = sequence_length(static_cast<unsigned char>(text[i]));
    if (n == 0 || i + n > text.size()) continue;
    bool whole = true;
    for (size_t k = 1; k < n; ++k)
      whole = whole && is_continuation(static_cast<unsigned char>(text[i + k]));
    if (whole) return i;
  }
  return std::string_view::npos;
}

void warn_backwards(LoadContext& ctx, const char* what, int32_t position, int32_t cursor,
                    double cell, bool previous) {
  if (!previous || cell > cursor) return;
  if (cell < 1) {
    ctx.warn(kWarnOutOfOrder,
             std::string(what) + " at " + std::to_string(position) +
                 " m lies before cell 1, after the previous one: nothing is written for the "
                 "previous one, whose value this one replaces from cell " +
                 std::to_string(cursor) + " on",
             1);
    return;
  }
  ctx.warn(kWarnOutOfOrder,
           std::string(what) + " at " + std::to_string(position) +
               " m does not come after the previous one; it takes effect from cell " +
               std::to_string(cursor + 1) + " on",
           1);
}

void note_before_general(LoadContext& ctx, std::string_view item, std::optional<ItemSpot>& first) {
  std::string_view word = trimmed_item(item);
  if (first || word.empty() || is_section_heading(word) || word.find('-') != std::string_view::npos)
    return;
  first = ctx.in().last_item();
}

void warn_before_general(LoadContext& ctx, const std::optional<ItemSpot>& first) {
  if (!first || !ctx.open_kind) return;
  if (ctx.part == RecordPart::kTrain) ++ctx.diag.train_passed_over;
  ctx.warn(kWarnBeforeGeneral, "everything before the [generale] item is passed over",
           ctx.spot_at(*ctx.open_kind, *first));
}

void begin_record(LoadContext& ctx, std::string_view keyword) {
  ctx.in().begin_record();
  ctx.diag.current_record = record_name(ctx.part, keyword);
  if (ctx.diag.current_record != nullptr && ctx.part == RecordPart::kTrain)
    ++ctx.diag.train_records;
}

void check_record(LoadContext& ctx, std::string_view keyword) {
  if (!ctx.run.on_warning || !ctx.open_kind) return;
  if (ctx.diag.current_record == nullptr) {
    warn_unknown(ctx, keyword);
    return;
  }
  const RecordRow* row = find_record(ctx.part, keyword);
  warn_utf8(ctx);
  warn_shape(ctx, row);
  if (row != nullptr) check_values(ctx, *row);
}

}  // namespace sc
