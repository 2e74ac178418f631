// The keys of the line file's general section: each reads its values into
// the scenario's records. The record table says which item runs which.
#ifndef SC_LOADER_GENERAL_KEYS_H_
#define SC_LOADER_GENERAL_KEYS_H_

#include <string>

#include "loader/load_context.h"

namespace sc {

Next route_length_key(LoadContext& ctx, const std::string& item);
Next progressive_tre_key(LoadContext& ctx, const std::string& item);
Next progressive_due_key(LoadContext& ctx, const std::string& item);
Next progressive_uno_key(LoadContext& ctx, const std::string& item);
Next backdrop_uno_key(LoadContext& ctx, const std::string& item);
Next backdrop_due_key(LoadContext& ctx, const std::string& item);
Next backdrop_tre_key(LoadContext& ctx, const std::string& item);
// The item's digit 4 or 9 is the number of codes.
Next signal_repetition_key(LoadContext& ctx, const std::string& item);

}  // namespace sc

#endif  // SC_LOADER_GENERAL_KEYS_H_
