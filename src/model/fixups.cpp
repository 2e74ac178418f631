#include "model/fixups.h"

#include "model/check_codes.h"

namespace sc {
namespace {

// Marks cell 1 of every compiled cell file.
constexpr int16_t kCellFileMark = 5121;
constexpr int16_t kStationFileMark = 610;
constexpr int kHeaderCell = 1;

}  // namespace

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
