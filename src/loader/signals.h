// Signals: their cell and the approach codes before it.
#ifndef SC_LOADER_SIGNALS_H_
#define SC_LOADER_SIGNALS_H_

#include <cstdint>
#include <optional>
#include <string>
#include "loader/load_context.h"
#include "model/cell_layout.h"

namespace sc {

Next signal_record(LoadContext& ctx, const std::string& item);

// Places a signal. Returns the error when its cell is taken; nothing is
// placed then, and the state's error is left as it was.
std::optional<ErrorCode> place_signal(CompilerState& state, int32_t position,
                                      const SignalCell& values);

}  // namespace sc

#endif  // SC_LOADER_SIGNALS_H_
