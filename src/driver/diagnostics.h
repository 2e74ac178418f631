// One line per recorded error, as an author's editor can jump to it:
// "FILE:LINE: error CODE at POSITION m: TEXT".
#ifndef SC_DRIVER_DIAGNOSTICS_H_
#define SC_DRIVER_DIAGNOSTICS_H_

#include <iosfwd>
#include <string>

#include "model/compiler_state.h"

namespace sc {

std::string format_diagnostic(const RecordedError& error);

// Prints every error recorded on `state` to `err` as it is recorded.
void report_errors_to(CompilerState& state, std::ostream& err);

}  // namespace sc

#endif  // SC_DRIVER_DIAGNOSTICS_H_
