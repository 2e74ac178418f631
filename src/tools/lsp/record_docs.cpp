#include "tools/lsp/record_docs.h"

#include <cctype>

#include "model/windows_1252.h"
#include "platform/program_dir.h"
#include "platform/read_file.h"
#include "tools/lsp/file_uri.h"

namespace sc::lsp {
namespace {

namespace fs = std::filesystem;

// Where the guide lies from the program's directory: a build directory in
// the source tree, then an installed prefix's bin/.
constexpr const char* kGuidePlaces[] = {"../docs/authoring.md",
                                        "../share/doc/scenario-compiler/docs/authoring.md"};

// "5.4 stazione: station" -> "stazione: station".
std::string_view without_number(std::string_view heading) {
  size_t i = 0;
  while (i < heading.size() &&
         (std::isdigit(static_cast<unsigned char>(heading[i])) || heading[i] == '.')) {
    ++i;
  }
  if (i > 0 && i < heading.size() && heading[i] == ' ') return heading.substr(i + 1);
  return heading;
}

std::string first_word(std::string_view text) {
  size_t start = text.find_first_not_of(' ');
  if (start == std::string_view::npos) return "";
  size_t end = text.find(' ', start);
  return to_lower_1252(text.substr(start, end == std::string_view::npos ? end : end - start));
}

}  // namespace

std::string heading_anchor(std::string_view heading) {
  std::string anchor;
  for (unsigned char c : heading) {
    if (std::isalnum(c) || c == '-' || c == '_' || c >= 0x80) {
      anchor += static_cast<char>(std::tolower(c));
    } else if (c == ' ') {
      anchor += '-';
    }
  }
  return anchor;
}

RecordDocs::RecordDocs(std::string uri, std::string_view markdown) : uri_(std::move(uri)) {
  size_t start = 0;
  while (start < markdown.size()) {
    size_t end = markdown.find('\n', start);
    if (end == std::string_view::npos) end = markdown.size();
    std::string_view line = markdown.substr(start, end - start);
    start = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    size_t hashes = line.find_first_not_of('#');
    if (hashes == 0 || hashes == std::string_view::npos || line[hashes] != ' ') continue;
    std::string_view heading = line.substr(hashes + 1);
    std::string anchor = heading_anchor(heading);
    std::string_view text = without_number(heading);
    if (text == "Errors") errors_anchor_ = anchor;
    if (text == "Warnings") warnings_anchor_ = anchor;
    size_t colon = text.find(':');
    if (colon == std::string_view::npos) continue;
    // "curvad / curvas: curve" names two keywords.
    std::string_view names = text.substr(0, colon);
    for (size_t from = 0; from <= names.size();) {
      size_t slash = names.find('/', from);
      if (slash == std::string_view::npos) slash = names.size();
      std::string word = first_word(names.substr(from, slash - from));
      if (!word.empty()) keywords_.emplace_back(word, anchor);
      from = slash + 1;
    }
  }
}

RecordDocs RecordDocs::find_beside_program() {
  std::error_code ec;
  fs::path dir = program_directory();
  for (const char* place : kGuidePlaces) {
    fs::path guide = (dir / place).lexically_normal();
    std::string text;
    std::string why;
    if (fs::is_regular_file(guide, ec) && read_file_bytes(guide, &text, &why)) {
      return RecordDocs(uri_from_path(fs::absolute(guide, ec)), text);
    }
  }
  return RecordDocs();
}

std::optional<std::string> RecordDocs::link(std::string_view keyword, bool warning) const {
  if (uri_.empty()) return std::nullopt;
  std::string word = to_lower_1252(keyword);
  size_t start = word.find_first_not_of(" \t");
  if (start != std::string::npos) {
    for (const auto& [name, anchor] : keywords_) {
      if (word.compare(start, name.size(), name) == 0) return uri_ + "#" + anchor;
    }
  }
  const std::string& fallback = warning ? warnings_anchor_ : errors_anchor_;
  if (fallback.empty()) return uri_;
  return uri_ + "#" + fallback;
}

}  // namespace sc::lsp
