// The section headings the built-in sources use, and which records they list
// under each: completion offers the headings, and a section's usual records
// first. Only "[generale]" means anything to the loader.
#ifndef SC_TOOLS_LSP_SECTION_RECORDS_H_
#define SC_TOOLS_LSP_SECTION_RECORDS_H_

#include <string>
#include <vector>

#include "loader/record_table.h"

namespace sc::lsp {

// In the order the built-in file has them.
const std::vector<std::string>& section_headings(bool line_file);

// True when the built-in file lists records of `row` under `heading`.
bool usual_in_section(bool line_file, const std::string& heading, const RecordRow& row);

}  // namespace sc::lsp

#endif  // SC_TOOLS_LSP_SECTION_RECORDS_H_
