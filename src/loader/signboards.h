// Signboards: a cell naming the station record that holds the text, the
// texts from record 80 downwards.
#ifndef SC_LOADER_SIGNBOARDS_H_
#define SC_LOADER_SIGNBOARDS_H_

#include <string>
#include "loader/load_context.h"

namespace sc {

Next signboard_record(LoadContext& ctx, const std::string& item);

}  // namespace sc

#endif  // SC_LOADER_SIGNBOARDS_H_
