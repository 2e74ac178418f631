// The numbered errors of the compiler: one catalogue for the handlers, the
// diagnostics and the README alike.
#ifndef SC_MODEL_ERROR_CATALOGUE_H_
#define SC_MODEL_ERROR_CATALOGUE_H_

#include <cstdint>
#include <optional>
#include <string_view>

#include "model/compiler_state.h"

namespace sc {

struct ErrorInfo {
  int32_t code;
  bool records_position;
  std::string_view text;  // a short English description
};

// Returns nullptr for a number the compiler never uses.
const ErrorInfo* find_error(int32_t code);

// Sets errorCode (and errorPosition when given) and reports the error once.
void record_error(CompilerState& state, int32_t code,
                  std::optional<int32_t> position = std::nullopt);
// The same, for an error that knows where it was found and what it found.
void record_error(CompilerState& state, RecordedError error);

// Shown errors of the final fix-ups.
inline constexpr int32_t kErrorHeaderSlotTaken = 1250;
inline constexpr int32_t kErrorCheckSlotTaken = 1251;

}  // namespace sc

#endif  // SC_MODEL_ERROR_CATALOGUE_H_
