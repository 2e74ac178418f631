// The one-shot run: write the built-in files, compile them, end.
#ifndef SC_DRIVER_RUN_BUILT_IN_H_
#define SC_DRIVER_RUN_BUILT_IN_H_

#include <filesystem>
#include <iosfwd>

#include "platform/ui.h"

namespace sc {

// Exit statuses of every run.
enum ExitStatus : int {
  kExitOk = 0,          // all files written, no recorded error
  kExitStopped = 1,     // shown error, no cell array, or a failed file
  kExitUsage = 2,       // command-line usage error
  kExitWithErrors = 3,  // binary files written, but an error is recorded
};

// Runs the whole sequence in `dir`; returns the exit status.
int run_built_in(ProgressUi& ui, const std::filesystem::path& dir, std::ostream& err);

}  // namespace sc

#endif  // SC_DRIVER_RUN_BUILT_IN_H_
