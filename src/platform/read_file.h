#ifndef SC_PLATFORM_READ_FILE_H_
#define SC_PLATFORM_READ_FILE_H_

#include <filesystem>
#include <optional>
#include <string>

namespace sc {

// The whole file; nullopt and a message that names the file when it cannot
// be read.
std::optional<std::string> read_file_bytes(const std::filesystem::path& file, std::string& error);

}  // namespace sc

#endif  // SC_PLATFORM_READ_FILE_H_
