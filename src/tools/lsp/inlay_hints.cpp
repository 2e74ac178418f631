#include "tools/lsp/inlay_hints.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

#include <nlohmann/json.hpp>

#include "loader/record_table.h"
#include "model/cell_geometry.h"
#include "model/reading_text.h"
#include "tools/lsp/cursor_context.h"
#include "tools/lsp/source_outline.h"

namespace sc::lsp {
namespace {

using Json = nlohmann::json;

constexpr int kHintType = 1;  // LSP's InlayHintKind.Type

std::optional<int64_t> whole_number(std::string_view item) {
  if (!item.empty() && item.front() == '+') item.remove_prefix(1);
  int64_t value = 0;
  auto [end, ec] = std::from_chars(item.data(), item.data() + item.size(), value);
  if (ec != std::errc() || end != item.data() + item.size()) return std::nullopt;
  return value;
}

// A field that names a place on the route, not a length.
bool is_position(const RecordField& field) {
  return field.role == FieldRole::kPosition || field.role == FieldRole::kEnd;
}

std::string hint_text(int64_t metres, const std::vector<PostSegment>& posts) {
  auto cell = static_cast<int64_t>(std::floor(static_cast<double>(metres) / kCellLength));
  std::string text = "km " + km_text(metres) + ", cell " + std::to_string(cell);
  if (std::optional<std::string> post = post_at(posts, metres)) text += ", post " + *post;
  return text;
}

}  // namespace

std::vector<PostSegment> post_segments(const SourceText& line_file) {
  std::vector<PostSegment> out;
  SourceOutline outline = outline_of(line_file.bytes(), true);
  for (const OutlineLine& line : outline.lines) {
    if (line.part != RecordPart::kGeneral || line.items.size() < 3) continue;
    const RecordRow* row = find_record(RecordPart::kGeneral, line.items[0].text);
    if (row == nullptr || std::strcmp(row->name, "kilometre-progressive") != 0) continue;
    std::optional<int64_t> start = whole_number(line.items[1].text);
    std::optional<int64_t> post = whole_number(line.items[2].text);
    if (start && post && *post > 0) out.push_back(PostSegment{*start, *post});
  }
  std::ranges::sort(out, {}, &PostSegment::start);
  return out;
}

std::optional<std::string> post_at(const std::vector<PostSegment>& segments, int64_t metres) {
  const PostSegment* in = nullptr;
  for (const PostSegment& s : segments) {
    if (s.start <= metres) in = &s;
  }
  if (in == nullptr) return std::nullopt;
  int64_t post = in->post - (metres - in->start);
  return post_text(post);
}

Json inlay_hints(const SourceText& text, bool line_file, const std::vector<PostSegment>& posts,
                 int first, int last) {
  Json hints = Json::array();
  SourceOutline outline = outline_of(text.bytes(), line_file);
  for (const OutlineLine& line : outline.lines) {
    if (line.line < first || line.line > last || line.heading || line.items.empty()) continue;
    // The general keys' starts are the posts' own; hints go to the records.
    if (line.part == RecordPart::kGeneral) continue;
    const RecordRow* row = record_row(line_file, line.part, line.items[0].text);
    if (row == nullptr) continue;
    for (size_t i = 1; i < line.items.size() && i <= row->fields.size(); ++i) {
      if (!is_position(row->fields[i - 1])) continue;
      std::optional<int64_t> metres = whole_number(line.items[i].text);
      if (!metres) continue;
      const OutlineItem& item = line.items[i];
      Position end = text.position_at(item.offset + item.text.size());
      hints.push_back({{"position", {{"line", end.line}, {"character", end.character}}},
                       {"label", hint_text(*metres, posts)},
                       {"kind", kHintType},
                       {"paddingLeft", true}});
    }
  }
  return hints;
}

}  // namespace sc::lsp
