#include "tools/decoded_view.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numbers>
#include <ostream>

#include "model/binary_files.h"
#include "model/cell_geometry.h"

namespace sc {
namespace {

// Cell 1 holds the cell file's mark and a check code, not an object.
constexpr size_t kHeaderCell = 1;
// Speed boards: the left speed times 20 plus a fifth of the right speed.
constexpr int kLeftSpeedFactor = 20;
// Stations write 81 to 84 into the four cells before their mark.
constexpr int kFirstStationApproach = 81;
constexpr int kLastStationApproach = 84;
constexpr int kTimedSignal = 2;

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

// "tens/units" of a value that packs two digits.
std::string tens(int v) { return num(v / 10); }
std::string units(int v) { return num(v % 10); }

std::string signal_fields(const TrackCell& c) {
  int code = c.valueD % 10;
  int sx = code / 3;
  std::string text = "sx=" + num(sx) + " s1=" + tens(c.valueA) + " s2=" + tens(c.valueB) +
                     " s3=" + tens(c.valueC) + " rapp=" + tens(c.valueD) + " dx=" + num(code % 3) +
                     " d1=" + units(c.valueA) + " d2=" + units(c.valueB) + " d3=" + units(c.valueC);
  if (sx == kTimedSignal) text += " tempo=" + num(c.signalTime);
  return text;
}

std::string slowdown_fields(const TrackCell& c, bool with_f_tt) {
  std::string text = num(c.valueA) + " km/h";
  if (with_f_tt) text += " f_tt=" + num(c.valueC);
  if (c.valueB != 0) text += " d_v=" + num(c.valueB);
  return text;
}

std::string board_side(int a, int b, int c, bool left) {
  auto speed = [left](int v) { return left ? v / kLeftSpeedFactor : v % kLeftSpeedFactor * 5; };
  return num(speed(a)) + "/" + num(speed(b)) + "/" + num(speed(c));
}

std::string board_fields(const TrackCell& c) {
  return "left " + board_side(c.valueA, c.valueB, c.valueC, true) + " right " +
         board_side(c.valueA, c.valueB, c.valueC, false) + " stripes " + tens(c.valueD) + "/" +
         units(c.valueD);
}

std::string clock(int32_t seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", seconds / 3600, seconds / 60 % 60,
                seconds % 60);
  return text;
}

// A kilometre progressive in metres as a post: 100100 is "100+100".
std::string post(int32_t metres) {
  char text[32];
  std::snprintf(text, sizeof text, "%s%d+%03d", metres < 0 ? "-" : "", std::abs(metres / 1000),
                std::abs(metres % 1000));
  return text;
}

Field text_or_empty(const std::string& text) {
  return text.empty() ? Field::empty() : Field::of_text(text);
}

void write_cells(const CellArray& cells, TableWriter& table) {
  for (size_t k = 0; k < cells.size(); ++k) {
    const TrackCell& c = cells[k];
    std::string_view name = cell_kind_name(c.kind);
    std::string kind = name.empty() ? num(c.kind) : std::string(name);
    std::string object = describe_cell_object(c, k);
    std::string approach = describe_approach_code(c.approachCode);
    const std::array<Field, std::size(kCellColumns)> row = {
        Field::of(static_cast<int64_t>(k)),
        Field::of(static_cast<int64_t>(k) * kCellLength),
        Field::of_text(kind),
        text_or_empty(object),
        text_or_empty(approach),
        Field::of(c.sceneryCode),
        Field::of(c.line_speed_kmh()),
        Field::of(c.gradient_per_mille()),
        Field::of(c.adhesionCode),
    };
    table.row(row);
  }
}

// The ten station values in the order of the station line.
std::string station_values(const StationRecord& r) {
  return "values " + num(r.flagA) + " " + num(r.byteD) + " " + num(r.byteC) + " " + num(r.wordA) +
         " " + num(r.wordB) + " " + num(r.byteA) + " " + num(r.wordC) + " " + num(r.wordD) + " " +
         num(r.wordE) + " " + num(r.byteB);
}

// What record `index` holds, in words; `station` when it holds a station.
std::string record_details(const StationRecord& r, size_t index, bool station) {
  switch (index) {
    case kProgressiveTreRecord:
    case kProgressiveDueRecord:
    case kProgressiveUnoRecord:
      if (r.zoneEnd <= 0) return "unused";
      return "from " + num(r.zoneStart) + " m, post " + post(r.zoneEnd) + ", add " +
             num(r.position);
    case kTrainRecord:
      return "braked mass " + num(r.zoneStart) + " %, route length " + num(r.zoneEnd) + " m, " +
             num(r.position) + " coaches";
    case kRouteRecord:
      return "backdrop uno " + num(r.zoneStart) + " due " + num(r.position) + " tre " +
             num(r.zoneEnd) + ", file mark " + num(r.wordA) + ", check code " + num(r.timeOfDay);
    case kScenarioRecord:
      return "signal repetition " + num(r.zoneStart) + " to " + num(r.zoneEnd) + " m, " +
             num(r.position) + " codes, sand " + num(r.wordA) + ", clock " +
             clock(r.wordC * 3600 + r.wordD * 60 + r.wordE);
    default: break;
  }
  return station ? station_values(r) : std::string();
}

void write_stations(const StationTable& stations, TableWriter& table) {
  for (size_t i = 0; i < stations.size(); ++i) {
    const StationRecord& r = stations[i];
    std::string_view use = record_use(r, i);
    bool station = use == "station";
    std::string time = station && r.timeOfDay != 0 ? clock(r.timeOfDay) : std::string();
    std::string details = record_details(r, i, station);
    const std::array<Field, std::size(kStationColumns)> row = {
        Field::of(static_cast<int64_t>(i)),
        Field::of_text(use),
        r.name.empty() ? Field::empty() : Field::of_text(r.name),
        station ? Field::of(r.kind) : Field::empty(),
        station ? Field::of(r.position) : Field::empty(),
        station ? Field::of(r.zoneStart) : Field::empty(),
        station ? Field::of(r.zoneEnd) : Field::empty(),
        text_or_empty(time),
        text_or_empty(details),
    };
    table.row(row);
  }
}

Field plan_field(const PlanArray& plan, int32_t metre, int axis) {
  if (plan.tag(metre, axis) == PlanTag::kEmpty) return Field::empty();
  return Field::of_number(plan.value(metre, axis));
}

bool has_point(const PlanArray& plan, int32_t metre) {
  return plan.tag(metre, kAxisX) != PlanTag::kEmpty && plan.tag(metre, kAxisY) != PlanTag::kEmpty;
}

// The direction of the step that reached this metre, in degrees from +y
// towards +x, to a thousandth.
Field heading(const PlanArray& plan, int32_t metre) {
  if (metre == 0 || !has_point(plan, metre) || !has_point(plan, metre - 1)) return Field::empty();
  double dx = plan.value(metre, kAxisX) - plan.value(metre - 1, kAxisX);
  double dy = plan.value(metre, kAxisY) - plan.value(metre - 1, kAxisY);
  double degrees = std::atan2(dx, dy) * 180.0 / std::numbers::pi;
  return Field::of_number(std::round(degrees * 1000.0) / 1000.0 + 0.0);
}

void write_plan(const PlanArray& plan, TableWriter& table) {
  for (int32_t m = 0; m <= plan.upper(); ++m) {
    const std::array<Field, std::size(kPlanColumns)> row = {
        Field::of(m), plan_field(plan, m, kAxisX), plan_field(plan, m, kAxisY), heading(plan, m)};
    table.row(row);
  }
}

}  // namespace

std::string describe_cell_object(const TrackCell& c, size_t index) {
  if (index == kHeaderCell) {
    return "file mark " + num(c.valueA) + ", check code " + num(c.valueB);
  }
  switch (c.kind) {
    case kFree:
    case kMountainPost:
    case kSpeedPointEmpty: return "";
    case kSignal: return signal_fields(c);
    case kSlowdownEnd:
    case kSlowdownStart: return slowdown_fields(c, true);
    case kSlowdownWarning: return slowdown_fields(c, false);
    case kWarningApproach: return "marker " + num(c.valueA);
    case kSpeedBoard: return board_fields(c);
    case kStationMark: return "station record " + num(c.valueA);
    case kSpeedPoint: return num(c.valueA) + " km/h";
    case kSignboard: return "text in record " + num(c.valueA);
    default: break;
  }
  return "values " + num(c.valueA) + " " + num(c.valueB) + " " + num(c.valueC) + " " +
         num(c.valueD);
}

std::string describe_approach_code(uint8_t code) {
  if (code == 0) return "";
  if (code >= kFirstStationApproach && code <= kLastStationApproach) {
    int k = code - kFirstStationApproach + 1;
    return "station, " + num(k) + (k == 1 ? " cell" : " cells") + " before the mark";
  }
  int k = code % 10;
  int signal = code / 10;
  if (k >= 1 && k <= 4) {
    return "signal sx=" + num(signal / 3) + " dx=" + num(signal % 3) + ", " +
           num(int64_t{k} * 100) + " m before";
  }
  return num(code);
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
  bool numbers = r.kind != 0 || r.zoneStart != 0 || r.zoneEnd != 0 || r.position != 0 ||
                 r.flagA != 0 || r.wordA != 0 || r.wordB != 0 || r.wordC != 0 || r.wordD != 0 ||
                 r.wordE != 0 || r.byteA != 0 || r.byteB != 0 || r.byteC != 0 || r.byteD != 0 ||
                 r.timeOfDay != 0;
  if (numbers) return "station";
  // Signboards store only their text.
  return r.name.empty() ? "empty" : "signboard";
}

bool write_decoded_inspection(std::string_view bytes, FileKind kind, OutputFormat format,
                              std::ostream& out, std::string* err) {
  switch (kind) {
    case FileKind::kCells:
      return decode_and_write(bytes, decode_cells, kCellColumns, format, out, err, write_cells);
    case FileKind::kStations:
      return decode_and_write(bytes, decode_stations, kStationColumns, format, out, err,
                              write_stations);
    case FileKind::kPlan:
      return decode_and_write(bytes, decode_plan, kPlanColumns, format, out, err, write_plan);
  }
  return false;
}

}  // namespace sc
