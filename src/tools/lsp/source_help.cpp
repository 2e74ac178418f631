#include "tools/lsp/source_help.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "loader/item_reader.h"
#include "loader/value_checks.h"
#include "model/cell_geometry.h"
#include "model/reading_text.h"
#include "model/windows_1252.h"
#include "tools/lsp/cursor_context.h"
#include "tools/lsp/section_records.h"

namespace sc::lsp {
namespace {

using Json = nlohmann::json;

// LSP's numbers for completion items and their text.
constexpr int kItemModule = 9;
constexpr int kItemKeyword = 14;
constexpr int kInsertPlainText = 1;
constexpr int kInsertSnippet = 2;

Json markdown(const std::string& text) {
  return {{"kind", "markdown"}, {"value", utf8_from_1252(text)}};
}

// "position (m, from 350)".
std::string field_heading(const RecordField& field) {
  std::string text = std::string("`") + field.name + "`";
  std::string unit = unit_symbol(field.unit);
  std::string range = documented_range(field);
  if (!unit.empty() || !range.empty()) {
    text += " (" + unit + (unit.empty() || range.empty() ? "" : ", ") + range + ")";
  }
  return text;
}

// "km 1.150, in cell 23": where a position lies on the line's cells (the
// storage says where the record's object goes from there).
std::string kilometre_and_cell(long long metres) {
  double cell = metres >= INT32_MIN && metres <= INT32_MAX
                    ? cell_of(static_cast<int32_t>(metres))
                    : static_cast<double>(metres) / kCellLength;
  char text[48];
  std::snprintf(text, sizeof text, ", in cell %.0f", cell);
  return "km " + km_text(metres) + text;
}

std::string keyword_help(const RecordRow& row, std::string_view keyword) {
  std::string text = "**" + std::string(trimmed_item(keyword)) + "**: " + row.name + " record\n";
  for (const RecordField& field : row.fields) {
    text += "\n- " + field_heading(field) + ": " + field.meaning;
  }
  return text;
}

std::string value_help(const CursorContext& context, const RecordField& field) {
  std::string text = field_heading(field) + " of the " + context.row->name + ": " + field.meaning +
                     "\n\nstored: " + field.storage_text;
  std::optional<int64_t> value = whole_number(context.item_text);
  if (!value) return text;
  if (field.unit == Unit::kMetres && field.role != FieldRole::kValue) {
    text += "\n\n" + kilometre_and_cell(*value);
    // Point objects stand in the cell after the one their position lies in.
    if (field.role == FieldRole::kPosition && field.storage.place == Place::kCellAfter &&
        *value >= INT32_MIN && *value <= INT32_MAX) {
      text += "; the object goes to cell " +
              std::to_string(static_cast<long long>(cell_after(static_cast<int32_t>(*value))));
    }
  }
  bool below = field.min != kNoBound && *value < field.min;
  bool above = field.max != kNoBound && *value > field.max;
  if (below || above) text += "\n\n" + std::to_string(*value) + " is outside the documented range";
  if (field.storage.codec != Codec::kAsRead) {
    std::optional<int64_t> bytes = encoded(field, *value);
    text += bytes ? "\n\nstored as " + std::to_string(*bytes)
                  : "\n\nrefused: the loader stops with error 25";
  } else if (int64_t stored = stored_as(field, *value); stored != *value) {
    text += "\n\ndoes not fit its storage: stored as " + std::to_string(stored);
  }
  return text;
}

// "segnale, position, sx, ...": the record's line with its fields named.
Json signature_of(const RecordRow& row, std::string_view keyword) {
  std::string label(trimmed_item(keyword));
  Json parameters = Json::array();
  for (const RecordField& field : row.fields) {
    label += ", ";
    size_t start = label.size();
    label += field.name;
    std::string doc = field_heading(field) + ": " + field.meaning;
    parameters.push_back({{"label", {start, label.size()}}, {"documentation", markdown(doc)}});
  }
  return {{"label", utf8_from_1252(label)},
          {"documentation", row.name},
          {"parameters", std::move(parameters)}};
}

std::string snippet_of(std::string_view spelling, const RecordRow& row) {
  std::string text(spelling);
  int n = 0;
  for (const RecordField& field : row.fields) {
    text += ", ${" + std::to_string(++n) + ":" + field.name + "}";
  }
  return text;
}

}  // namespace

Json hover(const SourceText& text, bool line_file, Position at) {
  CursorContext context = cursor_context(text, line_file, at);
  if (context.line == nullptr || context.item_text.empty()) return nullptr;
  std::string help;
  if (context.line->heading) {
    help = "**" + context.item_text + "**: a section heading" +
           (is_general_heading(context.item_text) ? "; the loader reads the file from here on"
                                                  : "; it only helps the reader");
  } else if (context.row == nullptr) {
    if (context.item > 0) return nullptr;
    help = "`" + context.item_text + "` opens no record here: the loader passes it over";
  } else if (context.item == 0) {
    help = keyword_help(*context.row, context.item_text);
  } else if (const RecordField* field = context.field()) {
    help = value_help(context, *field);
  } else {
    help = "a value after the " + std::string(context.row->name) +
           "'s last field: the loader passes it over";
  }
  return {{"contents", markdown(help)}, {"range", range_json(context.item_range)}};
}

Json signature_help(const SourceText& text, bool line_file, Position at) {
  CursorContext context = cursor_context(text, line_file, at);
  if (context.row == nullptr || context.item == 0) return nullptr;
  size_t active = std::min(context.item, context.row->fields.size()) - 1;
  return {{"signatures", Json::array({signature_of(*context.row, context.line->items[0].text)})},
          {"activeSignature", 0},
          {"activeParameter", active}};
}

Json completion(const SourceText& text, bool line_file, Position at, bool snippets) {
  CursorContext context = cursor_context(text, line_file, at);
  Json items = Json::array();
  if (context.item != 0) return items;
  const OutlineSection* section = context.outline->section_at(at.line);
  std::string heading = section != nullptr ? section->heading : "";
  for (const std::string& name : section_headings(line_file)) {
    items.push_back({{"label", name}, {"kind", kItemModule}, {"sortText", "2" + name}});
  }
  // The records of the section the cursor is in; every record of the part
  // where the section lists none (no heading yet, or one of the author's own).
  const auto rows = record_table(context.part).rows;
  bool any_usual = std::ranges::any_of(
      rows, [&](const RecordRow& row) { return usual_in_section(line_file, heading, row); });
  for (const RecordRow& row : rows) {
    if (any_usual && !usual_in_section(line_file, heading, row)) continue;
    for (std::string_view spelling : row.spellings) {
      std::string label(spelling);
      Json item = {{"label", label},
                   {"kind", kItemKeyword},
                   {"detail", row.name},
                   {"documentation", markdown(keyword_help(row, spelling))},
                   {"sortText", "0" + label}};
      if (snippets) {
        item["insertText"] = snippet_of(spelling, row);
        item["insertTextFormat"] = kInsertSnippet;
      } else {
        item["insertText"] = label + ", ";
        item["insertTextFormat"] = kInsertPlainText;
      }
      items.push_back(std::move(item));
    }
  }
  return items;
}

}  // namespace sc::lsp
