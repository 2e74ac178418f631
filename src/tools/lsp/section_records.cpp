#include "tools/lsp/section_records.h"

#include <set>
#include <utility>

#include "content/content.h"
#include "tools/lsp/cursor_context.h"
#include "tools/lsp/source_outline.h"

namespace sc::lsp {
namespace {

struct BuiltInSections {
  std::vector<std::string> headings;
  std::set<std::pair<std::string, const RecordRow*>> usual;
};

BuiltInSections read_sections(std::span<const char* const> lines, bool line_file) {
  std::string bytes;
  for (const char* line : lines) bytes += std::string(line) + "\r\n";
  SourceOutline outline = outline_of(bytes, line_file);
  BuiltInSections sections;
  for (const OutlineSection& section : outline.sections)
    sections.headings.push_back(section.heading);
  for (const OutlineLine& line : outline.lines) {
    const OutlineSection* section = outline.section_at(line.line);
    if (line.heading || section == nullptr) continue;
    const RecordRow* row = record_row(line_file, line.part, line.items.front().text);
    if (row != nullptr) sections.usual.emplace(section->heading, row);
  }
  return sections;
}

const BuiltInSections& built_in(bool line_file) {
  static const BuiltInSections line = read_sections(line_source_lines(), true);
  static const BuiltInSections train = read_sections(train_source_lines(), false);
  return line_file ? line : train;
}

}  // namespace

const std::vector<std::string>& section_headings(bool line_file) {
  return built_in(line_file).headings;
}

bool usual_in_section(bool line_file, const std::string& heading, const RecordRow& row) {
  return built_in(line_file).usual.contains({heading, &row});
}

}  // namespace sc::lsp
