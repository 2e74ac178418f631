#ifndef SC_PLATFORM_WRITABLE_DIR_H_
#define SC_PLATFORM_WRITABLE_DIR_H_

#include <filesystem>

namespace sc {

// Throws the FileError that replacing `file` would meet when its directory is
// missing, no directory or not writable; writes nothing.
void check_directory_writable(const std::filesystem::path& file);

}  // namespace sc

#endif  // SC_PLATFORM_WRITABLE_DIR_H_
