// The editor's outline of a source: its sections with the stations,
// signals and slowdowns in them by kilometre, and a fold per section.
#ifndef SC_TOOLS_LSP_OUTLINE_REQUESTS_H_
#define SC_TOOLS_LSP_OUTLINE_REQUESTS_H_

#include <nlohmann/json_fwd.hpp>

#include "tools/lsp/source_text.h"

namespace sc::lsp {

// DocumentSymbol[]: a section holds the records listed in it.
nlohmann::json document_symbols(const SourceText& text, bool line_file);

// FoldingRange[]: from each heading to its section's last line.
nlohmann::json folding_ranges(const SourceText& text, bool line_file);

}  // namespace sc::lsp

#endif  // SC_TOOLS_LSP_OUTLINE_REQUESTS_H_
