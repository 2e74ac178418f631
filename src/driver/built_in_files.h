// The built-in scenario's names and its five text files: which table goes to
// which file, in the order the one-shot run and `export` write them.
#ifndef SC_DRIVER_BUILT_IN_FILES_H_
#define SC_DRIVER_BUILT_IN_FILES_H_

#include <array>
#include <filesystem>
#include <string>

#include "content/text_table.h"
#include "driver/output_names.h"

namespace sc {

inline constexpr const char* kBuiltInRouteName = "BRENTAVO RUDUZO - SELMO";
inline constexpr const char* kBuiltInScenarioCode = "40517";

struct BuiltInFile {
  TextTable (*table)();
  std::filesystem::path (ScenarioFiles::*file)() const;
};

// The two sources first, then the three driver documents.
extern const std::array<BuiltInFile, 5> kBuiltInFiles;

// Writes every table to its file of `files`, in list order. Throws FileError;
// the files written before the failing one stay. A non-empty
// `first_file_note` is added to the message when the first file cannot be
// written, which then throws RunStopped (not a shown error) instead.
void write_built_in_files(const ScenarioFiles& files, const std::string& first_file_note = "");

}  // namespace sc

#endif  // SC_DRIVER_BUILT_IN_FILES_H_
