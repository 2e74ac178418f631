#ifndef SC_PLATFORM_PROGRAM_DIR_H_
#define SC_PLATFORM_PROGRAM_DIR_H_

#include <filesystem>

namespace sc {

// The directory that holds the running executable, whatever the working
// directory is: every file of the one-shot run lies there.
std::filesystem::path program_directory();

}  // namespace sc

#endif  // SC_PLATFORM_PROGRAM_DIR_H_
