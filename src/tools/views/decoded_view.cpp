#include "tools/views/decoded_view.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numbers>
#include <ostream>

#include "model/binary_files.h"
#include "model/cell_geometry.h"
#include "model/cell_layout.h"
#include "model/kinds/object_kind.h"
#include "model/reading_text.h"
#include "model/record_layout.h"

namespace sc {
namespace {

constexpr Column kCellColumns[] = {
    {"cell", 6},
    {"metre", 8},
    {"kind", 15, true},
    {"object", 44, true},
    {"approach", 30, true},
    {"scenery", 3},
    {"lineSpeedKmh", 4},
    {"gradientPerMille", 4},
    {"adhesion", 3},
};

constexpr Column kStationColumns[] = {
    {"record", 2},  {"holds", 15, true}, {"name", 24, true},
    {"type", 3},    {"position", 8},     {"zoneStart", 8},
    {"zoneEnd", 8}, {"time", 8, true},   {"details", 40, true},
};

constexpr Column kPlanColumns[] = {{"metre", 7}, {"x", 20}, {"y", 20}, {"headingDeg", 10}};

std::string num(int64_t v) { return std::to_string(v); }

Field text_or_empty(const std::string& text) {
  return text.empty() ? Field::empty() : Field::of_text(text);
}

void write_cells(const CellArray& cells, TableWriter& table) {
  for (size_t k = 0; k < cells.size(); ++k) {
    const TrackCell& c = cells[k];
    std::string kind = kind_word(c.kind);
    std::string object = describe_cell(c, k);
    std::string approach = describe_approach_code(c.approach_code);
    const std::array<Field, std::size(kCellColumns)> row = {
        Field::of(static_cast<int64_t>(k)),
        Field::of(static_cast<int64_t>(k) * kCellLength),
        Field::of_text(kind),
        text_or_empty(object),
        text_or_empty(approach),
        Field::of(c.scenery()),
        Field::of(c.line_speed_kmh()),
        Field::of(c.gradient_per_mille()),
        Field::of(c.adhesion()),
    };
    table.row(row);
  }
}

// The ten station values in the order of the station line.
std::string station_values(const StationRecord& r) {
  StationData s = unpack_station(r);
  return "values " + num(s.value1) + " " + num(s.value2) + " " + num(s.value3) + " " +
         num(s.value4) + " " + num(s.value5) + " " + num(s.value6) + " " + num(s.value7) + " " +
         num(s.value8) + " " + num(s.value9) + " " + num(s.value10);
}

// What record `index` holds, in words; `station` when it holds a station.
std::string record_details(const StationRecord& r, size_t index, bool station) {
  switch (index) {
    case kProgressiveTreRecord:
    case kProgressiveDueRecord:
    case kProgressiveUnoRecord: {
      ProgressiveData p = unpack_progressive(r);
      if (p.post <= 0) return "unused";
      return "from " + num(p.start) + " m, post " + post_text(p.post) + ", add " + num(p.add);
    }
    case kTrainRecord: {
      TrainData t = unpack_train(r);
      return "braked mass " + num(t.braked_mass) + " %, route length " + num(t.route_length) +
             " m, " + num(t.coaches) + " coaches";
    }
    case kRouteRecord: {
      RouteData route = unpack_route(r);
      return "backdrop uno " + num(route.backdrop_uno) + " due " + num(route.backdrop_due) +
             " tre " + num(route.backdrop_tre) + ", file mark " + num(route.file_mark) +
             ", check code " + num(route.check_code);
    }
    case kScenarioRecord: {
      ScenarioData sc = unpack_scenario(r);
      return "signal repetition " + num(sc.repetition_from) + " to " + num(sc.repetition_to) +
             " m, " + num(sc.repetition_codes) + " codes, sand " + num(sc.sand) + ", clock " +
             clock_text(sc.clock_hours * 3600 + sc.clock_minutes * 60 + sc.clock_seconds);
    }
    default: break;
  }
  return station ? station_values(r) : std::string();
}

void write_stations(const StationTable& stations, TableWriter& table) {
  for (size_t i = 0; i < stations.size(); ++i) {
    const StationRecord& r = stations[i];
    std::string_view use = record_use(r, i);
    bool station = use == "station";
    StationData s = unpack_station(r);
    std::string time = station && s.time_of_day != 0 ? clock_text(s.time_of_day) : std::string();
    std::string details = record_details(r, i, station);
    const std::array<Field, std::size(kStationColumns)> row = {
        Field::of(static_cast<int64_t>(i)),
        Field::of_text(use),
        s.name.empty() ? Field::empty() : Field::of_text(s.name),
        station ? Field::of(s.type) : Field::empty(),
        station ? Field::of(s.position) : Field::empty(),
        station ? Field::of(s.zone_start) : Field::empty(),
        station ? Field::of(s.zone_end) : Field::empty(),
        text_or_empty(time),
        text_or_empty(details),
    };
    table.row(row);
  }
}

Field plan_field(const PlanPoints& plan, int32_t metre, int axis) {
  if (plan.tag(metre, axis) == PlanTag::kEmpty) return Field::empty();
  return Field::of_number(plan.value(metre, axis));
}

bool has_point(const PlanPoints& plan, int32_t metre) {
  return plan.tag(metre, kAxisX) != PlanTag::kEmpty && plan.tag(metre, kAxisY) != PlanTag::kEmpty;
}

// The direction of the step that reached this metre, in degrees from +y
// towards +x, to a thousandth.
Field heading(const PlanPoints& plan, int32_t metre) {
  if (metre == 0 || !has_point(plan, metre) || !has_point(plan, metre - 1)) return Field::empty();
  double dx = plan.value(metre, kAxisX) - plan.value(metre - 1, kAxisX);
  double dy = plan.value(metre, kAxisY) - plan.value(metre - 1, kAxisY);
  double degrees = std::atan2(dx, dy) * 180.0 / std::numbers::pi;
  return Field::of_number(std::round(degrees * 1000.0) / 1000.0 + 0.0);
}

void write_plan(const PlanPoints& plan, TableWriter& table) {
  for (int32_t m = 0; m <= plan.upper(); ++m) {
    const std::array<Field, std::size(kPlanColumns)> row = {
        Field::of(m), plan_field(plan, m, kAxisX), plan_field(plan, m, kAxisY), heading(plan, m)};
    table.row(row);
  }
}

}  // namespace

std::string describe_approach_code(uint8_t code) {
  ApproachCode a = unpack_approach(code);
  switch (a.source) {
    case ApproachCode::Source::kNone: return "";
    case ApproachCode::Source::kStation:
      return "station, " + num(a.distance) + (a.distance == 1 ? " cell" : " cells") +
             " before the mark";
    case ApproachCode::Source::kSignal:
      return "signal sx=" + num(a.sx) + " dx=" + num(a.dx) + ", " + num(int64_t{a.distance} * 100) +
             " m before";
    case ApproachCode::Source::kUnknown: break;
  }
  return num(code);
}

std::string describe_record_details(const StationRecord& r, size_t index) {
  return record_details(r, index, record_use(r, index) == "station");
}

std::string_view record_use(const StationRecord& r, size_t index) {
  switch (index) {
    case kProgressiveTreRecord:
    case kProgressiveDueRecord:
    case kProgressiveUnoRecord: return "kilometre posts";
    case kTrainRecord: return "train";
    case kRouteRecord: return "route";
    case kScenarioRecord: return "scenario";
    default: break;
  }
  if (holds_station_numbers(r)) return "station";
  // Signboards store only their text.
  return r.name.empty() ? "empty" : "signboard";
}

bool write_decoded_inspection(std::string_view bytes, FileKind kind, OutputFormat format,
                              std::ostream& out, std::string* err) {
  static constexpr FileTables kTables{kCellColumns,   write_cells,  kStationColumns,
                                      write_stations, kPlanColumns, write_plan};
  return write_file_table(bytes, kind, kTables, format, out, err);
}

}  // namespace sc
