// Checksums of the scenario's identity, stored in the binary files.
#ifndef SC_MODEL_CHECK_CODES_H_
#define SC_MODEL_CHECK_CODES_H_

#include <cstdint>

#include "model/compiler_state.h"

namespace sc {

// Both sum the first 25 bytes of the names of station records 86 (the
// scenario) and 85 (the route), joined, in lower case and padded.
// The bytes as they are: stored in cell 1.
int32_t name_byte_sum(const CompilerState& state);
// Each byte times its place, 1 to 25: stored in the route record.
int32_t weighted_name_byte_sum(const CompilerState& state);

}  // namespace sc

#endif  // SC_MODEL_CHECK_CODES_H_
