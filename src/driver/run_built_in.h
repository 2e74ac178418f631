// The one-shot run: write the built-in files, compile them, end.
#ifndef SC_DRIVER_RUN_BUILT_IN_H_
#define SC_DRIVER_RUN_BUILT_IN_H_

#include <filesystem>
#include <iosfwd>

#include "platform/ui.h"

namespace sc {

// Runs the whole sequence in `dir`; returns the exit status (exit_status.h).
int run_built_in(ProgressUi& ui, const std::filesystem::path& dir, std::ostream& err);

}  // namespace sc

#endif  // SC_DRIVER_RUN_BUILT_IN_H_
