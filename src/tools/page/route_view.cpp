#include "tools/page/route_view.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "model/cell_geometry.h"
#include "model/cell_layout.h"
#include "model/record_layout.h"
#include "model/windows_1252.h"

namespace sc {
namespace {

// Signals and slowdown points sit one cell past their position.
double point_object_metre(size_t cell) {
  return static_cast<double>(kCellLength) * (static_cast<double>(cell) - 1.0);
}

double cell_start(size_t cell) {
  return static_cast<double>(kCellLength) * static_cast<double>(cell);
}

// The route length is kept in the train record; without it, the cells less
// their margin tell it.
double route_length(const CellArray& cells, const StationTable* stations) {
  double all_cells = cell_start(cells.size());
  if (stations) {
    double stored = unpack_train((*stations)[kTrainRecord]).route_length;
    if (stored > 0 && stored <= all_cells) return stored;
  }
  double without_margin = cell_start(cells.size() - 1) - kRouteMargin;
  return without_margin > 0 ? without_margin : all_cells;
}

bool is_blank(const StationData& s) {
  return s.type == 0 && s.zone_start == 0 && s.zone_end == 0 && s.position == 0 &&
         s.time_of_day == 0;
}

void add_stations(const StationTable& table, RouteView& view) {
  // Stations fill the records from the first one up; signboard texts, from
  // the top down, carry a name and nothing else.
  for (int i = kFirstStationRecord; i < kFirstSignboardRecord; ++i) {
    StationData s = unpack_station(table[i]);
    if (is_blank(s)) break;
    view.stations.push_back({utf8_from_1252(s.name), static_cast<double>(s.position),
                             static_cast<double>(s.zone_start), static_cast<double>(s.zone_end)});
  }
}

void add_marked_stations(const CellArray& cells, size_t route_cells, RouteView& view) {
  for (size_t k = 0; k < route_cells; ++k) {
    if (cells[k].kind != kStationMark) continue;
    // The mark is the last cell of the station's zone.
    double end = cell_start(k + 1);
    std::string record = std::to_string(unpack_station_mark(cells[k]).record);
    view.stations.push_back({record, end, end, end});
  }
}

void add_cell_objects(const CellArray& cells, size_t route_cells, RouteView& view) {
  for (size_t k = 0; k < route_cells; ++k) {
    const TrackCell& c = cells[k];
    if (c.kind == kSpeedPoint) {
      view.speed_points.push_back({cell_start(k), unpack_speed_point(c).kmh});
    }
    if (c.kind != kSlowdownStart) continue;
    size_t end = k;
    for (size_t j = k + 1; j < cells.size(); ++j) {
      if (cells[j].kind == kSlowdownEnd) {
        end = j;
        break;
      }
    }
    double from = point_object_metre(k);
    double to = std::max(point_object_metre(end), from + kCellLength);
    view.slowdowns.push_back({from, to, unpack_slowdown(c).speed});
  }
}

// Signals and slowdown points are drawn where they stand, one cell back.
double drawn_metre(const DecodedObject& o) {
  bool point = o.kind->row == ObjectRow::kSignals || o.kind->row == ObjectRow::kSlowdowns;
  return point ? point_object_metre(o.cell) : cell_start(o.cell);
}

void add_objects(const CellArray& cells, size_t route_cells, const StationTable* stations,
                 RouteView& view) {
  for (size_t k = 0; k < route_cells; ++k) {
    if (object_kind(cells[k].kind).row == ObjectRow::kNone) continue;
    DecodedObject o = decode_object(cells[k], k);
    ObjectView object{std::string(o.kind->id), o.kind->row, drawn_metre(o), k, o.label, {}};
    for (const ObjectField& f : o.fields) object.fields.emplace_back(f.name, f.value);
    std::optional<int64_t> record = text_record_of(o);
    if (stations && record && *record >= 0 && *record < kStationRecordCount) {
      object.label = utf8_from_1252((*stations)[static_cast<size_t>(*record)].name);
    }
    view.objects.push_back(std::move(object));
  }
}

void add_profiles(const CellArray& cells, size_t route_cells, RouteView& view) {
  double height = 0.0;
  view.elevation.emplace_back(0.0, 0.0);
  for (size_t k = 0; k < route_cells; ++k) {
    const TrackCell& c = cells[k];
    // A gradient holds over the cell's 50 m.
    height += c.gradient_per_mille() * (kCellLength / 1000.0);
    view.elevation.emplace_back(cell_start(k + 1), height);
    int kmh = c.line_speed_kmh();
    if (!view.line_speed.empty() && view.line_speed.back().kmh == kmh) {
      view.line_speed.back().to = cell_start(k + 1);
    } else {
      view.line_speed.push_back({cell_start(k), cell_start(k + 1), kmh});
    }
  }
}

void add_plan(const PlanPoints& plan, RouteView& view) {
  for (int32_t m = 0; m <= plan.upper(); ++m) {
    if (plan.tag(m, kAxisX) == PlanTag::kEmpty || plan.tag(m, kAxisY) == PlanTag::kEmpty) continue;
    double x = plan.value(m, kAxisX);
    double y = plan.value(m, kAxisY);
    if (std::isfinite(x) && std::isfinite(y)) view.plan.push_back({m, x, y});
  }
}

}  // namespace

std::optional<PlanPoint> RouteView::plan_at(double metre) const {
  auto m = static_cast<int64_t>(std::llround(metre));
  auto it = std::lower_bound(plan.begin(), plan.end(), m,
                             [](const PlanPoint& p, int64_t v) { return p.metre < v; });
  if (it == plan.end() || it->metre != m) return std::nullopt;
  return *it;
}

RouteView make_route_view(const CellArray& cells, const StationTable* stations,
                          const PlanPoints* plan, const std::string& fallback_title) {
  RouteView view;
  view.length = route_length(cells, stations);
  size_t route_cells =
      std::min(cells.size(), static_cast<size_t>(std::ceil(view.length / kCellLength)));
  if (stations) {
    std::string route = unpack_route((*stations)[kRouteRecord]).name;
    std::string scenario = unpack_scenario((*stations)[kScenarioRecord]).code;
    view.title = route.empty() ? fallback_title : utf8_from_1252(route);
    if (!scenario.empty()) view.title += " \xE2\x80\x94 " + utf8_from_1252(scenario);
    add_stations(*stations, view);
  } else {
    view.title = fallback_title;
    add_marked_stations(cells, route_cells, view);
  }
  add_cell_objects(cells, route_cells, view);
  add_objects(cells, route_cells, stations, view);
  add_profiles(cells, route_cells, view);
  if (plan) add_plan(*plan, view);
  return view;
}

}  // namespace sc
