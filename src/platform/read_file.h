// Reading a whole file into memory, refusing what is no plain file (a FIFO
// or a device could block the run or never end) and what is too large to be
// a scenario's file.
#ifndef SC_PLATFORM_READ_FILE_H_
#define SC_PLATFORM_READ_FILE_H_

#include <cstdint>
#include <filesystem>
#include <string>

namespace sc {

// Far above any route: a 1,000 km plan file holds about 20 MB.
inline constexpr uint64_t kMaxFileBytes = uint64_t{64} << 20;

// The whole file in `bytes`; false, with a message that names the file in
// `err`, when it cannot be read.
bool read_file_bytes(const std::filesystem::path& file, std::string* bytes, std::string* err);

}  // namespace sc

#endif  // SC_PLATFORM_READ_FILE_H_
