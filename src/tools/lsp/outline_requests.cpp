#include "tools/lsp/outline_requests.h"

#include <charconv>
#include <cstdio>
#include <cstring>

#include <nlohmann/json.hpp>

#include "model/reading_text.h"
#include "model/windows_1252.h"
#include "tools/lsp/group_check.h"
#include "tools/lsp/source_outline.h"

namespace sc::lsp {
namespace {

using Json = nlohmann::json;

// LSP's SymbolKind numbers.
constexpr int kSymbolNamespace = 3;
constexpr int kSymbolStruct = 23;
constexpr int kSymbolEvent = 24;
constexpr int kSymbolConstant = 14;

struct ListedRecord {
  const char* record;  // as the loader names it
  int kind;
};

// The records the outline lists; every other record stays out of it.
constexpr ListedRecord kListed[] = {
    {"station", kSymbolStruct}, {"signal", kSymbolEvent}, {"slowdown", kSymbolConstant}};

const ListedRecord* listed(const char* record) {
  if (record == nullptr) return nullptr;
  for (const ListedRecord& entry : kListed) {
    if (std::strcmp(entry.record, record) == 0) return &entry;
  }
  return nullptr;
}

// "km 10.300" for the item "10300"; "" when it is no whole number.
std::string kilometre(const std::string& item) {
  long long metres = 0;
  const char* end = item.data() + item.size();
  auto [stop, ec] = std::from_chars(item.data(), end, metres);
  if (ec != std::errc() || stop != end) return "";
  return "km " + km_text(metres);
}

Json symbol(const std::string& name, const std::string& detail, int kind, const Range& range,
            const Range& selection) {
  Json s = {{"name", utf8_from_1252(name)},
            {"kind", kind},
            {"range", range_json(range)},
            {"selectionRange", range_json(selection)}};
  if (!detail.empty()) s["detail"] = utf8_from_1252(detail);
  return s;
}

Range line_range(const SourceText& text, int first, int last) {
  return Range{{first, 0}, text.position_at(text.line_start(last) + text.line_text(last).size())};
}

Range item_at(const SourceText& text, const OutlineItem& item) {
  Position start = text.position_at(item.offset);
  return item_range(text, start.line + 1,
                    static_cast<int>(item.offset - text.line_start(start.line)) + 1);
}

Json record_symbol(const SourceText& text, const OutlineLine& line, const ListedRecord& entry) {
  const std::string& keyword = line.items.front().text;
  std::string km = line.items.size() > 1 ? kilometre(line.items[1].text) : "";
  std::string name = km.empty() ? keyword : km + " " + keyword;
  // A station is known by its name, the last item of its line.
  std::string detail =
      entry.kind == kSymbolStruct && line.items.size() > 2 ? line.items.back().text : std::string();
  return symbol(name, detail, entry.kind, line_range(text, line.line, line.line),
                item_at(text, line.items.front()));
}

}  // namespace

Json document_symbols(const SourceText& text, bool line_file) {
  std::shared_ptr<const SourceOutline> kept = outline_of(text, line_file);
  const SourceOutline& outline = *kept;
  Json symbols = Json::array();
  // Records before the first heading stand at the top level.
  Json* open_section = nullptr;
  for (const OutlineLine& line : outline.lines) {
    if (line.heading) {
      const OutlineSection& section = *outline.section_at(line.line);
      symbols.push_back(symbol(section.heading, "", kSymbolNamespace,
                               line_range(text, section.first_line, section.last_line),
                               item_at(text, line.items.front())));
      symbols.back()["children"] = Json::array();
      open_section = &symbols.back();
      continue;
    }
    const ListedRecord* entry = listed(line.record);
    if (entry == nullptr) continue;
    Json record = record_symbol(text, line, *entry);
    (open_section != nullptr ? (*open_section)["children"] : symbols).push_back(std::move(record));
  }
  return symbols;
}

Json folding_ranges(const SourceText& text, bool line_file) {
  std::shared_ptr<const SourceOutline> kept = outline_of(text, line_file);
  const SourceOutline& outline = *kept;
  Json ranges = Json::array();
  for (const OutlineSection& section : outline.sections) {
    if (section.last_line <= section.first_line) continue;
    ranges.push_back(
        {{"startLine", section.first_line}, {"endLine", section.last_line}, {"kind", "region"}});
  }
  return ranges;
}

}  // namespace sc::lsp
