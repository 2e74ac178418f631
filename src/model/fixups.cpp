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
