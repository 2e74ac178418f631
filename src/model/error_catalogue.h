// The numbered errors of the compiler: one catalogue for the handlers, the
// diagnostics and the README alike.
#ifndef SC_MODEL_ERROR_CATALOGUE_H_
#define SC_MODEL_ERROR_CATALOGUE_H_

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "model/compile_run.h"
#include "model/compiler_state.h"

namespace sc {

// Every numbered error, by its number.
enum class ErrorCode : int32_t {
  kRouteLength = 1,
  kProgressive = 2,
  kRepetitionStart = 3,
  kRepetitionEnd = 4,
  kRepetitionCode = 5,
  kSignboardTaken = 6,
  kReductionTaken = 7,
  kStationGrid = 8,
  kStationLength = 9,
  kStationTableFull = 10,
  kSignalBeforeWarning = 11,
  kLookBackBand = 12,
  kInsideOrAfterSlowdown = 13,
  kBeyondEnd = 15,
  kSignalTaken = 16,
  kWarningTaken = 17,
  kSlowdownStartTaken = 18,
  kSlowdownEndTaken = 19,
  kWarningApproachTaken = 20,
  kBoardTaken = 21,
  kStationsTooClose = 22,
  kStationAtStart = 24,
  kRuntime = 25,
  kTooManyMountains = 26,
  kNoSignboardRecord = 27,
  kNoLineSource = 101,
  kNoGeneralSection = 102,
  kCurve = 103,
  kNoRouteLength = 104,
  // Shown errors of the final fix-ups: they stop the run.
  kHeaderSlotTaken = 1250,
  kCheckSlotTaken = 1251,
};

// The number as error_code, the diagnostics and the shown message hold it.
inline constexpr int32_t error_number(ErrorCode code) { return static_cast<int32_t>(code); }

// The error a run's error_code holds. Requires: error_code is not 0.
inline ErrorCode recorded_error(const CompileRun& run) {
  return static_cast<ErrorCode>(run.error_code);
}

struct ErrorInfo {
  ErrorCode code;
  bool records_position;
  std::string_view text;  // a short English description
};

// Every error, one row each, by number.
std::span<const ErrorInfo> error_catalogue();

// Returns nullptr for a number the compiler never uses.
const ErrorInfo* find_error(int32_t number);

// Sets error_code (and error_position when given) and reports the error once.
void record_error(CompileRun& run, ErrorCode code, std::optional<int32_t> position = std::nullopt);
// The same, for an error that knows where it was found and what it found.
void record_error(CompileRun& run, RecordedError error);

}  // namespace sc

#endif  // SC_MODEL_ERROR_CATALOGUE_H_
