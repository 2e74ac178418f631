#include "model/fixups.h"

#include "model/cell_layout.h"
#include "model/check_codes.h"
#include "model/record_layout.h"

namespace sc {
namespace {

// Marks cell 1 of every compiled cell file.
constexpr int16_t kCellFileMark = 5121;
constexpr int16_t kStationFileMark = 610;

}  // namespace

RecordedError fixup_stop_reason(const CompilerState& state, const CompileRun& run,
                                ErrorCode shown) {
  RecordedError reason;
  reason.code = error_number(shown);
  bool mark = shown == ErrorCode::kHeaderSlotTaken;
  RouteData route = unpack_route(state.stations[kRouteRecord]);
  if (mark ? route.file_mark != 0 : route.check_code != 0) {
    reason.detail = mark ? "the route record's slot for the station file's mark is already taken"
                         : "the route record's slot for the check code is already taken";
    return reason;
  }
  HeaderCell header = unpack_header(state.cells[kHeaderCell]);
  std::string slot = mark ? "first value, which holds the cell file's mark"
                          : "second value, which holds the check code";
  std::string value = std::to_string(mark ? header.file_mark : header.check_code);
  if (run.header_cell_owner) {
    const Note& owner = *run.header_cell_owner;
    static_cast<SourceSpot&>(reason) = owner.at;
    reason.detail =
        "the " + owner.text + " here lies in cell 1 and sets its " + slot + ", to " + value;
  } else {
    reason.detail =
        "a speed point that the walk added in cell 1 sets its " + slot + ", to " + value;
  }
  return reason;
}

std::optional<ErrorCode> apply_fixups(CompilerState& state) {
  StationRecord& route_record = state.stations[kRouteRecord];
  TrackCell& header_cell = state.cells[kHeaderCell];
  RouteData route = unpack_route(route_record);
  HeaderCell header = unpack_header(header_cell);
  if (route.file_mark != 0 || header.file_mark != 0) return ErrorCode::kHeaderSlotTaken;
  route.file_mark = kStationFileMark;
  header.file_mark = kCellFileMark;
  pack(route_record, route);
  pack(header_cell, header);
  if (route.check_code != 0 || header.check_code != 0) return ErrorCode::kCheckSlotTaken;
  route.check_code = weighted_name_byte_sum(state);
  header.check_code = static_cast<int16_t>(name_byte_sum(state));
  pack(route_record, route);
  pack(header_cell, header);
  return std::nullopt;
}

}  // namespace sc
