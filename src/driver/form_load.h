// The one-shot run: write the built-in files, compile them, end.
#ifndef SC_DRIVER_FORM_LOAD_H_
#define SC_DRIVER_FORM_LOAD_H_

#include <filesystem>
#include <iosfwd>
#include <string>

#include "platform/ui.h"

namespace sc {

inline constexpr const char* kBuiltInRouteName = "BRENTAVO RUDUZO - SELMO";
inline constexpr const char* kBuiltInScenarioCode = "40517";

// Exit statuses of every run.
enum ExitStatus : int {
  kExitOk = 0,          // all files written, no recorded error
  kExitStopped = 1,     // shown error, no cell array, or a failed file
  kExitUsage = 2,       // command-line usage error
  kExitWithErrors = 3,  // binary files written, but an error is recorded
};

// Added to the message when the run cannot write its first file into the
// program's directory (an installed program's directory is not writable).
inline constexpr const char* kRunElsewhereNote =
    "; \"scenario-compiler run --out DIR\" writes the files into DIR instead";

// Runs the whole sequence in `dir`; returns the exit status. A non-empty
// `first_file_note` is added to the message when the first file cannot be
// written.
int Form_Load(ProgressUi& ui, const std::filesystem::path& dir, std::ostream& err,
              const std::string& first_file_note = "");

}  // namespace sc

#endif  // SC_DRIVER_FORM_LOAD_H_
