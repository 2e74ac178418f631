// The diagnostics of a line file and its train files, as the editor shows
// them: each on its item's range, with its code, the notes as related
// information and a link to the record's section of the authoring guide.
#ifndef SC_TOOLS_LSP_GROUP_CHECK_H_
#define SC_TOOLS_LSP_GROUP_CHECK_H_

#include <filesystem>
#include <map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "tools/lsp/record_docs.h"
#include "tools/lsp/scenario_pair.h"
#include "tools/lsp/source_text.h"
#include "tools/lsp/workspace.h"

namespace sc::lsp {

struct Location {
  std::filesystem::path file;
  Range range;
};

// A diagnostic's range, and where its notes point: go to definition on an
// occupied-cell error leads to the record that took the cell first.
struct DiagnosticTarget {
  Range range;
  std::vector<Location> notes;
};

struct GroupDiagnostics {
  // Every file of the group, with its diagnostics (an empty array clears
  // what the editor showed).
  std::map<std::filesystem::path, std::vector<nlohmann::json>> diagnostics;
  std::map<std::filesystem::path, std::vector<DiagnosticTarget>> targets;
};

// Checks the line file with each train file of the group (with none, once
// alone); a diagnostic two checks share is shown once.
GroupDiagnostics check_group(const ScenarioGroup& group, const Workspace& workspace,
                             const RecordDocs& docs);

// The range of the item that begins at a 1-based line and byte column: up
// to its comma or line end, trailing blanks left out; a quoted text up to
// its closing quote.
Range item_range(const SourceText& text, int line, int byte_column);

nlohmann::json range_json(const Range& range);

}  // namespace sc::lsp

#endif  // SC_TOOLS_LSP_GROUP_CHECK_H_
