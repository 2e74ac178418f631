#include "model/error_catalogue.h"

#include <string>
#include <utility>

namespace sc {
namespace {

constexpr ErrorInfo kCatalogue[] = {
    {ErrorCode::kRouteLength, false, "route length outside 0 to 1000000 m"},
    {ErrorCode::kProgressive, false,
     "a kilometre-progressive start or end is not a multiple of 50"},
    {ErrorCode::kRepetitionStart, false, "signal-repetition start is not a multiple of 50"},
    {ErrorCode::kRepetitionEnd, false, "signal-repetition end is not a multiple of 50"},
    {ErrorCode::kRepetitionCode, false, "signal-repetition key names neither 4 nor 9 codes"},
    {ErrorCode::kSignboardTaken, true, "signboard on an occupied cell"},
    {ErrorCode::kReductionTaken, true, "speed reduction on an occupied cell"},
    {ErrorCode::kStationGrid, true, "station position is not a multiple of 50"},
    {ErrorCode::kStationLength, true, "station length is not a multiple of 100"},
    {ErrorCode::kStationTableFull, false,
     "station table full (stations reach the signboard records)"},
    {ErrorCode::kSignalBeforeWarning, true,
     "no room for a speed point before a signal ahead of a slowdown warning"},
    {ErrorCode::kLookBackBand, true, "no free cell in a look-back band before a slowdown start"},
    {ErrorCode::kInsideOrAfterSlowdown, true,
     "no free cell for a speed point inside or after a slowdown"},
    {ErrorCode::kBeyondEnd, true, "position beyond the end of the line"},
    {ErrorCode::kSignalTaken, true, "signal on an occupied cell"},
    {ErrorCode::kWarningTaken, true, "slowdown warning cell is occupied"},
    {ErrorCode::kSlowdownStartTaken, true, "slowdown start cell is occupied"},
    {ErrorCode::kSlowdownEndTaken, true, "slowdown end cell is occupied"},
    {ErrorCode::kWarningApproachTaken, true, "a cell before the slowdown warning is occupied"},
    {ErrorCode::kBoardTaken, true, "speed-indicator board on an occupied cell"},
    {ErrorCode::kStationsTooClose, true,
     "station zone starts less than 350 m after the previous zone"},
    {ErrorCode::kStationAtStart, false, "station zone ends at 100 m or less"},
    {ErrorCode::kRuntime, false, "unreadable item"},
    {ErrorCode::kTooManyMountains, true, "more than 80 mountain lines"},
    {ErrorCode::kNoSignboardRecord, true, "no signboard record left"},
    {ErrorCode::kNoLineSource, false, "line source file not found"},
    {ErrorCode::kNoGeneralSection, false, "no [generale] section in the line source"},
    {ErrorCode::kCurve, false, "curve without a class digit 1 to 6, or plan longer than 1000000 m"},
    {ErrorCode::kNoRouteLength, false, "general section without a route length"},
    {ErrorCode::kHeaderSlotTaken, false, "header slot already taken before the fix-ups"},
    {ErrorCode::kCheckSlotTaken, false, "check-code slot already taken before the fix-ups"},
};

}  // namespace

std::span<const ErrorInfo> error_catalogue() { return kCatalogue; }

const ErrorInfo* find_error(int32_t number) {
  for (const ErrorInfo& info : kCatalogue) {
    if (error_number(info.code) == number) return &info;
  }
  return nullptr;
}

void record_error(CompileRun& run, ErrorCode code, std::optional<int32_t> position) {
  RecordedError error;
  error.code = error_number(code);
  error.position = position;
  record_error(run, std::move(error));
}

void record_error(CompileRun& run, RecordedError error) {
  run.error_code = error.code;
  if (error.position) run.error_position = *error.position;
  if (run.on_error) run.on_error(error);
}

}  // namespace sc
