// A run holds its output directory from its first file to its last, so two
// runs started together in one directory take turns instead of mixing their
// files (one deleting the sources that the other is about to read).
#ifndef SC_DRIVER_OUTPUT_LOCK_H_
#define SC_DRIVER_OUTPUT_LOCK_H_

#include <filesystem>
#include <iosfwd>

#include "platform/dir_lock.h"

namespace sc {

// Waits while another run holds `dir`, saying so once on `err`. Throws
// FileError when the directory cannot be opened.
DirectoryLock lock_output_directory(const std::filesystem::path& dir, std::ostream& err);

}  // namespace sc

#endif  // SC_DRIVER_OUTPUT_LOCK_H_
