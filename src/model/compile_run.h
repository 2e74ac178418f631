// What one compile run knows besides the scenario: the last error recorded
// and where the diagnostics go. The driver owns it; the loader and the walk
// record errors and warnings through it, never through the model.
#ifndef SC_MODEL_COMPILE_RUN_H_
#define SC_MODEL_COMPILE_RUN_H_

#include <cstdint>
#include <functional>
#include <optional>

#include "model/source_notes.h"

namespace sc {

struct CompileRun {
  int32_t error_code = 0;      // the last error recorded; 0 while there is none
  int32_t error_position = 0;  // the position of the last error that had one
  bool with_plan = false;      // build the plan, read curves, write the plan file

  // Called once for every recorded error, when it is recorded.
  std::function<void(const RecordedError&)> on_error;
  // Called once for every warning about the sources.
  std::function<void(const Warning&)> on_warning;
  // Called before a shown error stops the run, with the record that caused
  // it and why (code: the shown number, detail: the reason).
  std::function<void(const RecordedError&)> on_fatal;
  // Called after each record line of either source, when set.
  std::function<void(const LoadedRecord&)> on_record;
  // The record that took cell 1, whose first two values the fix-ups need,
  // so that a refused fix-up can name it.
  std::optional<Note> header_cell_owner;
};

}  // namespace sc

#endif  // SC_MODEL_COMPILE_RUN_H_
