// The built-in scenario: two source files and three driver documents, each a
// literal text table.
#ifndef SC_CONTENT_CONTENT_H_
#define SC_CONTENT_CONTENT_H_

#include "content/text_table.h"

namespace sc {

TextTable line_source_table();     // line description, 454 lines
TextTable train_source_table();    // train run, 107 lines
TextTable notes_table();           // notes page, 72 lines
TextTable slowdown_order_table();  // slowdown order, 46 lines
TextTable train_sheet_table();     // train sheet, 57 lines

}  // namespace sc

#endif  // SC_CONTENT_CONTENT_H_
