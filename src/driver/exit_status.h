// The exit status of every run, the one-shot run and the author commands alike.
#ifndef SC_DRIVER_EXIT_STATUS_H_
#define SC_DRIVER_EXIT_STATUS_H_

namespace sc {

enum ExitStatus : int {
  kExitOk = 0,          // all files written, no recorded error
  kExitStopped = 1,     // shown error, no cell array, or a failed file
  kExitUsage = 2,       // command-line usage error
  kExitWithErrors = 3,  // binary files written, but an error is recorded
};

}  // namespace sc

#endif  // SC_DRIVER_EXIT_STATUS_H_
