#ifndef SC_PLATFORM_READ_FILE_H_
#define SC_PLATFORM_READ_FILE_H_

#include <filesystem>
#include <string>

namespace sc {

// The whole file in `bytes`; false, with a message that names the file in
// `err`, when it cannot be read.
bool read_file_bytes(const std::filesystem::path& file, std::string* bytes, std::string* err);

}  // namespace sc

#endif  // SC_PLATFORM_READ_FILE_H_
