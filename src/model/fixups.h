// The last step before the binary files: the file marks and the check codes
// stamped into cell 1 and the route record.
#ifndef SC_MODEL_FIXUPS_H_
#define SC_MODEL_FIXUPS_H_

#include <optional>

#include "model/compile_run.h"
#include "model/compiler_state.h"
#include "model/error_catalogue.h"

namespace sc {

// Stores the marks, then the check codes, each pair only into empty slots.
// Returns the error to show when a slot is already taken (1250 for the
// marks, 1251 for the check codes); nothing more is stored then.
std::optional<ErrorCode> apply_fixups(CompilerState& state);

// Why apply_fixups returned `shown`, at the record that took the slot when
// the loader noted one (the run's header_cell_owner): code is the shown number, detail
// the reason.
RecordedError fixup_stop_reason(const CompilerState& state, const CompileRun& run, ErrorCode shown);

}  // namespace sc

#endif  // SC_MODEL_FIXUPS_H_
