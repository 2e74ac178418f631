// What the route picture shows, taken from the decoded files: positions in
// metres along the route, the plan in metres on the ground. No drawing here.
#ifndef SC_TOOLS_ROUTE_VIEW_H_
#define SC_TOOLS_ROUTE_VIEW_H_

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/compiler_state.h"
#include "model/kinds/object_kind.h"

namespace sc {

struct PlanPoint {
  int32_t metre = 0;
  double x = 0.0;
  double y = 0.0;
};

// A stretch of route with one speed.
struct Stretch {
  double from = 0.0;  // metres
  double to = 0.0;
  int kmh = 0;
};

struct SpeedMark {
  double at = 0.0;
  int kmh = 0;
};

struct StationView {
  std::string name;  // UTF-8
  double position = 0.0;
  double zone_start = 0.0;
  double zone_end = 0.0;
};

// An object of the cells as the pictures show it, whatever its kind: the row
// it is drawn on, where, the short text beside it and its values by name.
struct ObjectView {
  std::string kind;  // the kind's identifier: "speedBoard"
  ObjectRow row = ObjectRow::kNone;
  double at = 0.0;  // metres: the cell's start, one cell back for a signal
  size_t cell = 0;
  std::string label;  // UTF-8: "70/75/75", a signboard's words
  std::vector<std::pair<std::string, int64_t>> fields;
};

// A mountain span: scenery 1 is a tunnel.
struct SpanView {
  double from = 0.0;
  double to = 0.0;
  int kind = 0;
};

// A stretch of constant curvature measured on the plan.
struct CurveView {
  double from = 0.0;
  double to = 0.0;
  int radius = 0;  // metres
  bool right = false;
};

struct RouteView {
  std::string title;                                 // UTF-8
  double length = 0.0;                               // the route, without the margin beyond its end
  std::vector<PlanPoint> plan;                       // in metre order; empty without a plan
  std::vector<std::pair<double, double>> elevation;  // (metre, metres above the start)
  std::vector<Stretch> line_speed;
  std::vector<Stretch> slowdowns;
  std::vector<SpeedMark> speed_points;
  std::vector<StationView> stations;
  // In cell order, every object on the route with a row to be drawn on.
  std::vector<ObjectView> objects;
  // Filled by add_route_objects (route_view_objects.h).
  std::vector<SpanView> mountains;
  std::vector<CurveView> curves;

  // The plan point at `metre`, if the plan has one.
  std::optional<PlanPoint> plan_at(double metre) const;
};

// Requires: cells is not empty. `stations` and `plan` may be null; without
// the station table the title is `fallback_title`, the stations come from
// their marks in the cells, named by record number, and a signboard's label
// is its text's record number instead of its words.
RouteView make_route_view(const CellArray& cells, const StationTable* stations,
                          const PlanPoints* plan, const std::string& fallback_title);

}  // namespace sc

#endif  // SC_TOOLS_ROUTE_VIEW_H_
