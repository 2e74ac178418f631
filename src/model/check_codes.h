// Checksums of the scenario's identity, stored in the binary files.
#ifndef SC_MODEL_CHECK_CODES_H_
#define SC_MODEL_CHECK_CODES_H_

#include <cstdint>

#include "model/compiler_state.h"

namespace sc {

// Both read the names of station records 86 and 85.
int32_t codice_gara_og(const CompilerState& state);
int32_t codice_gara_st(const CompilerState& state);

}  // namespace sc

#endif  // SC_MODEL_CHECK_CODES_H_
