// Mountain spans: the scenery code of their cells and, for kinds above 10,
// a post on every fourth cell.
#ifndef SC_LOADER_MOUNTAINS_H_
#define SC_LOADER_MOUNTAINS_H_

#include <cstdint>
#include <string>
#include "loader/load_context.h"

namespace sc {

Next mountain_record(LoadContext& ctx, const std::string& item);

// Requires: the span's cells lie in the array and a mountain slot is left.
void place_mountain(CompilerState& state, int32_t start, int32_t end, int32_t kind);

}  // namespace sc

#endif  // SC_LOADER_MOUNTAINS_H_
