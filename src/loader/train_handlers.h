// The pieces of the train half of the loader.
#ifndef SC_LOADER_TRAIN_HANDLERS_H_
#define SC_LOADER_TRAIN_HANDLERS_H_

#include <cstdint>
#include <optional>
#include <string>

#include "loader/load_context.h"
#include "model/cell_layout.h"

namespace sc {

// The whole train half, run after the line half.
void load_train_source(LoadContext& ctx);

// Record handlers, run by the train table's rows; each reads the values of
// its line after the keyword item.
Next braked_mass_record(LoadContext& ctx, const std::string& item);
Next coach_record(LoadContext& ctx, const std::string& item);
Next speed_record(LoadContext& ctx, const std::string& item);
Next adhesion_record(LoadContext& ctx, const std::string& item);
Next clock_record(LoadContext& ctx, const std::string& item);
Next sand_record(LoadContext& ctx, const std::string& item);
Next signal_record(LoadContext& ctx, const std::string& item);
Next slowdown_record(LoadContext& ctx, const std::string& item);
Next reduction_record(LoadContext& ctx, const std::string& item);
Next station_record(LoadContext& ctx, const std::string& item);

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
                                      const SignalCell& values);
std::optional<ErrorCode> place_slowdown(CompilerState& state, int32_t position,
                                        const SlowdownValues& values);

}  // namespace sc

#endif  // SC_LOADER_TRAIN_HANDLERS_H_
