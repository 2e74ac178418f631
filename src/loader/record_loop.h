// The loops that read a source's items: finding the general section, then
// handing every record's keyword to the rows of the part's record table.
#ifndef SC_LOADER_RECORD_LOOP_H_
#define SC_LOADER_RECORD_LOOP_H_

#include <string>

#include "loader/load_context.h"

namespace sc {

// Reads items up to the "[generale]" heading; false when the file ends
// first. The line file does not take a heading that is its last item
// (`heading_may_end_file` false), the train file does. Items passed over
// before it are warned of.
bool find_general_section(LoadContext& ctx, bool heading_may_end_file);

// Runs every row of ctx.part's table that `item` opens, in table order,
// while the handlers go on; returns what the last one said.
Next dispatch_record(LoadContext& ctx, const std::string& item);

// Reads record lines until the file ends or a handler stops it: every
// keyword item, after up to two items containing a dash are skipped, goes to
// dispatch_record, which reads the rest of its line.
Next read_record_lines(LoadContext& ctx);

}  // namespace sc

#endif  // SC_LOADER_RECORD_LOOP_H_
