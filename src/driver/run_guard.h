// How every compiling run ends: the steps either finish (status 0, or 3 when
// an error is recorded) or stop (status 1) with their message shown.
#ifndef SC_DRIVER_RUN_GUARD_H_
#define SC_DRIVER_RUN_GUARD_H_

#include <functional>
#include <string>

#include "model/compile_run.h"
#include "platform/ui.h"

namespace sc {

// Shows the progress label, runs `steps`, closes the window; returns the
// exit status, 3 when `run` holds an error. A RunStopped or FileError from
// the steps is shown; a file's failure after `file_failure_prefix` (an author
// command names itself there).
int run_with_progress(ProgressUi& ui, const CompileRun& run, const std::function<void()>& steps,
                      const std::string& file_failure_prefix = "");

}  // namespace sc

#endif  // SC_DRIVER_RUN_GUARD_H_
