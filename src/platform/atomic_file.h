// Output files are replaced whole: written to a temporary file in the same
// directory, flushed, then renamed over the final name.
#ifndef SC_PLATFORM_ATOMIC_FILE_H_
#define SC_PLATFORM_ATOMIC_FILE_H_

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace sc {

// A file operation that failed; what() names the file and the system's reason.
class FileError : public std::runtime_error {
 public:
  // "cannot write", the file and the reason.
  FileError(const std::filesystem::path& path, const std::string& reason);
  // Any other operation: a message that already names the file and the reason.
  static FileError with_message(const std::filesystem::path& path, const std::string& message);
  const std::filesystem::path& path() const { return path_; }

 private:
  struct Message {};
  FileError(const std::filesystem::path& path, const std::string& message, Message);

  std::filesystem::path path_;
};

// Streams bytes into a temporary file; commit() puts it in place. A writer
// destroyed without a commit removes its temporary file.
class AtomicFileWriter {
 public:
  explicit AtomicFileWriter(std::filesystem::path path);  // throws FileError
  ~AtomicFileWriter();
  AtomicFileWriter(const AtomicFileWriter&) = delete;
  AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

  void write(std::string_view bytes);  // throws FileError
  // Writes at an offset, leaving the position of write() as it is; a file
  // written in pieces out of order must have every byte written by commit().
  void write_at(uint64_t offset, std::string_view bytes);  // throws FileError
  void commit();                                           // throws FileError

 private:
  void fail(const std::string& reason);

  std::filesystem::path path_;
  std::string temp_path_;
  int fd_ = -1;
};

// Replaces the file at path with exactly these bytes. Throws FileError.
void replace_file_atomically(const std::filesystem::path& path, std::string_view bytes);

}  // namespace sc

#endif  // SC_PLATFORM_ATOMIC_FILE_H_
