// The pieces of the train half of the loader.
#ifndef SC_LOADER_TRAIN_HANDLERS_H_
#define SC_LOADER_TRAIN_HANDLERS_H_

#include <cstdint>
#include <optional>

#include "loader/load_context.h"

namespace sc {

// The whole train half, run after the line half.
void load_train_source(LoadContext& ctx);

Next signal_line(LoadContext& ctx);
Next slowdown_line(LoadContext& ctx);
Next reduction_line(LoadContext& ctx);
Next station_line(LoadContext& ctx);

// The values of a "segnale" line after its position, named as the line
// format names them.
struct SignalValues {
  int32_t sx = 0, s1 = 0, s2 = 0, s3 = 0, rapp = 0, dx = 0, d1 = 0, d2 = 0, d3 = 0, tempo = 0;
};

// The values of a "rallentamento" line after its start.
struct SlowdownValues {
  int32_t speed = 0;   // km/h
  int32_t length = 0;  // metres
  int32_t f_tt = 0, f_ta = 0, d_v = 0;
};

// Place one object in the cells. Each returns the error when a cell it needs
// is taken, and the state's error is left as it was. A refused signal places
// nothing; a slowdown refused for its approach cells (error 20) keeps its
// warning, start and end, any other refusal places nothing.
std::optional<ErrorCode> place_signal(CompilerState& state, int32_t position,
                                      const SignalValues& values);
std::optional<ErrorCode> place_slowdown(CompilerState& state, int32_t position,
                                        const SlowdownValues& values);

}  // namespace sc

#endif  // SC_LOADER_TRAIN_HANDLERS_H_
