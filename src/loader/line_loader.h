// The line half of the loader.
#ifndef SC_LOADER_LINE_LOADER_H_
#define SC_LOADER_LINE_LOADER_H_

#include "loader/load_context.h"

namespace sc {

// The line half up to the file's end: returns kLeave when the loader must
// return, kGoOn when the file was read through. Then, once the source is
// consumed, finish_line_source fills the gradients and the plan to the end.
Next load_line_source(LoadContext& ctx);
void finish_line_source(LoadContext& ctx);

}  // namespace sc

#endif  // SC_LOADER_LINE_LOADER_H_
