// The pieces of the train half of the loader.
#ifndef SC_LOADER_TRAIN_HANDLERS_H_
#define SC_LOADER_TRAIN_HANDLERS_H_

#include <cstdint>

#include "loader/load_context.h"

namespace sc {

// The whole train half, run after the line half.
void load_train_source(LoadContext& ctx);

Next signal_line(LoadContext& ctx);
Next slowdown_line(LoadContext& ctx);
Next reduction_line(LoadContext& ctx);
Next station_line(LoadContext& ctx);

// Place objects; failures only set errorCode.
void place_signal(CompilerState& state, int32_t position, int32_t& sx, int32_t& s1, int32_t& s2,
                  int32_t& s3, int32_t& rapp, int32_t& dx, int32_t& d1, int32_t& d2, int32_t& d3,
                  int32_t& tempo);
void place_slowdown(CompilerState& state, int32_t x, int32_t& v, int32_t& l, int32_t& f_tt,
                        int32_t f_ta, int32_t& d_v);

}  // namespace sc

#endif  // SC_LOADER_TRAIN_HANDLERS_H_
