// The last cell of a marked station's zone: the station's record.
#include "model/kinds/kind_text.h"

namespace sc {
namespace {

constexpr std::string_view kNames[] = {"record"};

std::vector<ObjectField> unpack(const TrackCell& cell) {
  return {{kNames[0], unpack_station_mark(cell).record, ""}};
}

std::optional<PackOverflow> pack_fields(TrackCell& cell, std::span<const int64_t> v) {
  pack(cell, StationMarkCell{kinds::at16(v, 0)});
  return std::nullopt;
}

std::string sentence(std::span<const ObjectField> fields) {
  return "station record " + kinds::num(kinds::value_of(fields, "record"));
}

std::string label(std::span<const ObjectField> fields) {
  return kinds::num(kinds::value_of(fields, "record"));
}

}  // namespace

const ObjectKind& station_mark_kind() {
  static const ObjectKind kind{
      kStationMark, "stationMark", "station mark", std::nullopt,         kNames,   unpack,
      pack_fields,  sentence,      label,          ObjectRow::kStations, kNames[0]};
  return kind;
}

}  // namespace sc
