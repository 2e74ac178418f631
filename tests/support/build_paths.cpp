/*
 * Hands out the paths the build defines as SC_PROGRAM, SC_SOURCE_DIR and, where defined,
 * SC_FAULT_SHIM.
 */
#include "support/build_paths.h"

namespace sc {

const char* program_path() { return SC_PROGRAM; }
const char* source_dir() { return SC_SOURCE_DIR; }

#ifdef SC_FAULT_SHIM
const char* fault_shim_path() { return SC_FAULT_SHIM; }
#endif

}  // namespace sc
