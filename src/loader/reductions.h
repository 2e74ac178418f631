// Speed reductions ("abbattimento"): a speed point, or an empty one.
#ifndef SC_LOADER_REDUCTIONS_H_
#define SC_LOADER_REDUCTIONS_H_

#include <string>
#include "loader/load_context.h"

namespace sc {

Next reduction_record(LoadContext& ctx, const std::string& item);

}  // namespace sc

#endif  // SC_LOADER_REDUCTIONS_H_
