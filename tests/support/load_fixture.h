// Runs the loader on source texts held in memory.
#ifndef SC_TESTS_SUPPORT_LOAD_FIXTURE_H_
#define SC_TESTS_SUPPORT_LOAD_FIXTURE_H_

#include <optional>
#include <string>
#include <vector>

#include "loader/source_files.h"
#include "model/compile_run.h"
#include "model/compiler_state.h"

namespace sc {

struct LoadResult {
  CompilerState state;
  CompileRun run;
  bool line_left = false;             // the line source still exists afterwards
  bool train_left = false;            // the train source still exists afterwards
  std::vector<RecordedError> errors;  // every error recorded, in order
  std::vector<Warning> warnings;      // every warning given, in order
};

// Loads the two texts (nullopt: the file does not exist) as the built-in run
// would, with route "R" and scenario "S" and the plan built when `plan_enabled` is not 0.
LoadResult load_texts(std::optional<std::string> line, std::optional<std::string> train,
                      int32_t plan_enabled = 1);

// The lines joined, each ended by CR LF as in a source file.
std::string crlf(const std::vector<std::string>& lines);

// A line source of the given route length whose record section holds `records`
// (lines joined with CR LF), e.g. line_source(10000, {"pendenza, 0, 5"}).
std::string line_source(int32_t length, const std::vector<std::string>& records = {});

// A train source with "[generale]" first and then `records`.
std::string train_source(const std::vector<std::string>& records = {});

// Loads `records` as a train source that begins with the adhesion point
// "aderenza, 0, 100" (so cell 0 shows whether the end processing ran), over
// a line of `length` m with `line_records`, without the plan.
LoadResult load_train_after_adhesion(const std::vector<std::string>& records,
                                     int32_t length = 100000,
                                     const std::vector<std::string>& line_records = {});

}  // namespace sc

#endif  // SC_TESTS_SUPPORT_LOAD_FIXTURE_H_
