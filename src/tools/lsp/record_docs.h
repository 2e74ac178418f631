// Links from a diagnostic to the section of the authoring guide that tells
// its record, found from the guide's own headings ("#### pendenza: gradient",
// "### 5.4 stazione: station"), so that a heading renamed there keeps its link.
#ifndef SC_TOOLS_LSP_RECORD_DOCS_H_
#define SC_TOOLS_LSP_RECORD_DOCS_H_

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace sc::lsp {

class RecordDocs {
 public:
  RecordDocs() = default;
  // `uri` is the guide's address, `markdown` its text.
  RecordDocs(std::string uri, std::string_view markdown);

  // The guide beside the program: in a build, the source tree's docs/; once
  // installed, the documents under share/. Empty when it is nowhere.
  static RecordDocs find_beside_program();

  // The link for a record whose line begins with `keyword`; for an item that
  // opens no documented record, the errors' or warnings' section.
  std::optional<std::string> link(std::string_view keyword, bool warning) const;

 private:
  std::string uri_;
  // The first word of each keyword a heading names, and the heading's anchor.
  std::vector<std::pair<std::string, std::string>> keywords_;
  std::string errors_anchor_;
  std::string warnings_anchor_;
};

// The anchor a Markdown renderer gives a heading's text (GitHub's rule:
// lower case, punctuation dropped, spaces to hyphens).
std::string heading_anchor(std::string_view heading);

}  // namespace sc::lsp

#endif  // SC_TOOLS_LSP_RECORD_DOCS_H_
