// The program's side of the drawing module: the route view as plain arrays.
#include <string>
#include <vector>

#include "platform/plugin.h"
#include "tools/drawing/drawing_module.h"
#include "tools/drawing/route_drawing.h"

namespace sc {
namespace {

ScText text_of(const std::string& s) { return {s.data(), s.size()}; }

// Arrays of C types made from the view, alive as long as this object.
struct FlatView {
  std::vector<ScPlanPoint> plan;
  std::vector<ScElevation> elevation;
  std::vector<ScStretch> line_speed;
  std::vector<ScStretch> slowdowns;
  std::vector<ScSpeedMark> speed_points;
  std::vector<ScStation> stations;
  std::vector<std::vector<ScField>> fields;  // each object's
  std::vector<ScObject> objects;
  std::vector<ScSpan> mountains;
  std::vector<ScCurve> curves;
  ScRouteView view{};
};

void add_objects(const std::vector<ObjectView>& from, FlatView& f) {
  f.fields.reserve(from.size());
  f.objects.reserve(from.size());
  for (const ObjectView& o : from) {
    std::vector<ScField>& fields = f.fields.emplace_back();
    for (const auto& [name, value] : o.fields) fields.push_back({text_of(name), value});
    f.objects.push_back({text_of(o.kind), static_cast<int>(o.row), o.at, o.cell, text_of(o.label),
                         fields.data(), fields.size()});
  }
}

std::vector<ScStretch> stretches_of(const std::vector<Stretch>& from) {
  std::vector<ScStretch> out;
  out.reserve(from.size());
  for (const Stretch& s : from) out.push_back({s.from, s.to, s.kmh});
  return out;
}

void flatten(const RouteView& v, FlatView& f) {
  for (const PlanPoint& p : v.plan) f.plan.push_back({p.metre, p.x, p.y});
  for (const auto& [metre, height] : v.elevation) f.elevation.push_back({metre, height});
  f.line_speed = stretches_of(v.line_speed);
  f.slowdowns = stretches_of(v.slowdowns);
  for (const SpeedMark& m : v.speed_points) f.speed_points.push_back({m.at, m.kmh});
  for (const StationView& s : v.stations) {
    f.stations.push_back({text_of(s.name), s.position, s.zone_start, s.zone_end});
  }
  add_objects(v.objects, f);
  for (const SpanView& s : v.mountains) f.mountains.push_back({s.from, s.to, s.kind});
  for (const CurveView& c : v.curves) f.curves.push_back({c.from, c.to, c.radius, c.right ? 1 : 0});
  f.view = {text_of(v.title),   v.length,           f.plan.data(),         f.plan.size(),
            f.elevation.data(), f.elevation.size(), f.line_speed.data(),   f.line_speed.size(),
            f.slowdowns.data(), f.slowdowns.size(), f.speed_points.data(), f.speed_points.size(),
            f.stations.data(),  f.stations.size(),  f.objects.data(),      f.objects.size(),
            f.mountains.data(), f.mountains.size(), f.curves.data(),       f.curves.size()};
}

void append_to_string(void* context, const char* bytes, size_t size) {
  static_cast<std::string*>(context)->append(bytes, size);
}

}  // namespace

bool draw_route(const RouteView& view, PictureFormat format, std::string* bytes, std::string* err) {
  auto draw = reinterpret_cast<ScDrawRoute>(find_plugin_symbol(kDrawingModule, kDrawRouteEntry));
  if (draw == nullptr) {
    *err = "the drawing module (" + std::string(kDrawingModule) + ", cairo) is not installed";
    return false;
  }
  FlatView flat;
  flatten(view, flat);
  bytes->clear();
  return draw(&flat.view, static_cast<int>(format), append_to_string, bytes, append_to_string,
              err) != 0;
}

}  // namespace sc
