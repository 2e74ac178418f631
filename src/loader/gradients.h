// Gradients: the cells' gradient codes, filled from each "pendenza" line's
// start up to the next one's.
#ifndef SC_LOADER_GRADIENTS_H_
#define SC_LOADER_GRADIENTS_H_

#include <string>

#include "loader/load_context.h"

namespace sc {

Next gradient_record(LoadContext& ctx, const std::string& item);
// After the last line: the last gradient to the end of the cells.
void finish_gradients(LoadContext& ctx);

}  // namespace sc

#endif  // SC_LOADER_GRADIENTS_H_
