// The files of the built-in scenario as the reliability tests need them: what
// a good run leaves, an older set to start from, and the sources.
#ifndef SC_TESTS_RELIABILITY_SCENARIO_FILES_H_
#define SC_TESTS_RELIABILITY_SCENARIO_FILES_H_

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace sc {

// File name -> bytes.
using FileSet = std::map<std::string, std::string>;

inline constexpr const char* kProgramName = "scenario-compiler";
inline const std::string kStem = "BRENTAVO RUDUZO - SELMO";
inline const std::string kLineSource = kStem + "_linea.txt";
inline const std::string kTrainSource = kStem + "_40517-.txt";

// The three documents and the three binary files.
std::vector<std::string> one_shot_output_names();
// The names compile gives the binary files of `route` and `scenario`.
std::vector<std::string> compiled_names(const std::string& route, const std::string& scenario);

// Every regular file of `dir` but the program.
FileSet read_files(const std::filesystem::path& dir);
void write_files(const std::filesystem::path& dir, const FileSet& files);
// The names of `files`.
std::vector<std::string> names_of(const FileSet& files);

// A link to (or a copy of) the built program in `dir`, whose one-shot run
// then writes there.
void place_program(const std::filesystem::path& dir);

// What `export` writes: the two built-in sources and the three documents.
const FileSet& exported_built_in();
// The two built-in sources alone, as `export` writes them.
FileSet built_in_sources();
// The outputs a good one-shot run leaves.
const FileSet& one_shot_outputs();
// Outputs under the same names that an earlier, different version of the
// scenario left: every byte file differs from the new one.
const FileSet& older_one_shot_outputs();
// The built-in sources changed a little, as an earlier version of them.
FileSet older_sources();
// The three binary files of a set of the built-in scenario's outputs.
FileSet compiled_part(const FileSet& outputs);

// What a failed run must leave in `dir`: each file of `older` either as it
// was or the new one, whole; the built-in sources whole if any; nothing else.
void expect_old_or_new_set(const std::filesystem::path& dir, const FileSet& older,
                           const std::string& context);

}  // namespace sc

#endif  // SC_TESTS_RELIABILITY_SCENARIO_FILES_H_
