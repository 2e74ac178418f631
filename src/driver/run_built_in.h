// The one-shot run: write the built-in files, compile them, end.
#ifndef SC_DRIVER_RUN_BUILT_IN_H_
#define SC_DRIVER_RUN_BUILT_IN_H_

#include <filesystem>
#include <iosfwd>
#include <string>

#include "platform/ui.h"

namespace sc {

// Added to the message when the run cannot write its first file into the
// program's directory (an installed program's directory is not writable).
inline constexpr const char* kRunElsewhereNote =
    "; \"scenario-compiler run --out DIR\" writes the files into DIR instead";

// Runs the whole sequence in `dir`; returns the exit status (exit_status.h).
// A non-empty `first_file_note` is added to the message when the first file
// cannot be written.
int run_built_in(ProgressUi& ui, const std::filesystem::path& dir, std::ostream& err,
                 const std::string& first_file_note = "");

// The no-argument run: in the program's directory, with the window or the
// terminal label.
int run_beside_program(std::ostream& err);

}  // namespace sc

#endif  // SC_DRIVER_RUN_BUILT_IN_H_
