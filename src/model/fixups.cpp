#include "model/fixups.h"

#include "model/check_codes.h"

namespace sc {
namespace {

// Marks cell 1 of every compiled cell file.
constexpr int16_t kCellFileMark = 5121;
constexpr int16_t kStationFileMark = 610;

}  // namespace

RecordedError fixup_stop_reason(const CompilerState& state, ErrorCode shown) {
  RecordedError reason;
  reason.code = error_number(shown);
  bool mark = shown == ErrorCode::kHeaderSlotTaken;
  const StationRecord& route = state.stations[kRouteRecord];
  if (mark ? route.wordA != 0 : route.timeOfDay != 0) {
    reason.detail = mark ? "the route record's slot for the station file's mark is already taken"
                         : "the route record's slot for the check code is already taken";
    return reason;
  }
  const TrackCell& header = state.cells[kHeaderCell];
  std::string slot = mark ? "first value, which holds the cell file's mark"
                          : "second value, which holds the check code";
  std::string value = std::to_string(mark ? header.valueA : header.valueB);
  if (state.headerCellOwner) {
    const Note& owner = *state.headerCellOwner;
    static_cast<SourceSpot&>(reason) = owner.at;
    reason.detail = "the " + owner.text + " here lies in cell 1 and sets its " + slot + ", to " +
                    value;
  } else {
    reason.detail = "a speed point that the walk added in cell 1 sets its " + slot + ", to " + value;
  }
  return reason;
}

std::optional<ErrorCode> apply_fixups(CompilerState& state) {
  StationRecord& route = state.stations[kRouteRecord];
  TrackCell& header = state.cells[kHeaderCell];
  if (route.wordA != 0 || header.valueA != 0) return ErrorCode::kHeaderSlotTaken;
  route.wordA = kStationFileMark;
  header.valueA = kCellFileMark;
  if (route.timeOfDay != 0 || header.valueB != 0) return ErrorCode::kCheckSlotTaken;
  route.timeOfDay = weighted_name_byte_sum(state);
  header.valueB = static_cast<int16_t>(name_byte_sum(state));
  return std::nullopt;
}

}  // namespace sc
