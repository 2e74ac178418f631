// The track plan, turned so that the route's long axis runs along the panel
// and scaled to fill it, with its stations, signals and kilometres labelled
// where the labels cover neither each other nor the track; and the legend.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/drawing/panels.h"

namespace sc::drawing {
namespace {

// Points closer than this, in pixels, are merged into one.
constexpr double kMinStep = 0.5;
constexpr double kPad = 34;

struct Point {
  double x, y;
};

// Plan metres to picture pixels: turned by `angle`, the same scale on both
// axes, screen y downwards.
struct PlanScale {
  double scale = 1.0, cx = 0.0, cy = 0.0, px = 0.0, py = 0.0, cos = 1.0, sin = 0.0;
  double angle = 0.0;  // of the plan's long axis from +x
  Point turn(double mx, double my) const {
    return {(mx - cx) * cos - (my - cy) * sin, (mx - cx) * sin + (my - cy) * cos};
  }
  Point at(double mx, double my) const {
    Point t = turn(mx, my);
    return {px + t.x * scale, py - t.y * scale};
  }
};

// The long axis of the points (their principal axis) turned onto the panel's.
PlanScale fit_plan(const std::vector<PlanPoint>& plan, const Box& box) {
  double mx = 0, my = 0;
  for (const PlanPoint& p : plan) {
    mx += p.x;
    my += p.y;
  }
  mx /= static_cast<double>(plan.size());
  my /= static_cast<double>(plan.size());
  double sxx = 0, syy = 0, sxy = 0;
  for (const PlanPoint& p : plan) {
    sxx += (p.x - mx) * (p.x - mx);
    syy += (p.y - my) * (p.y - my);
    sxy += (p.x - mx) * (p.y - my);
  }
  PlanScale s;
  s.angle = 0.5 * std::atan2(2 * sxy, sxx - syy);
  s.cos = std::cos(-s.angle);
  s.sin = std::sin(-s.angle);
  s.cx = mx;
  s.cy = my;
  double u0 = 0, u1 = 0, v0 = 0, v1 = 0;
  for (const PlanPoint& p : plan) {
    Point t = s.turn(p.x, p.y);
    u0 = std::min(u0, t.x);
    u1 = std::max(u1, t.x);
    v0 = std::min(v0, t.y);
    v1 = std::max(v1, t.y);
  }
  s.scale = std::min((box.width() - 2 * kPad) / std::max(u1 - u0, 1.0),
                     (box.height() - 2 * kPad) / std::max(v1 - v0, 1.0));
  // Centred: the middle of the turned extent goes to the panel's middle.
  s.px = (box.x0 + box.x1) / 2 - (u0 + u1) / 2 * s.scale;
  s.py = (box.y0 + box.y1) / 2 + (v0 + v1) / 2 * s.scale;
  return s;
}

// One stroke through the plan points from `first` to before `last`.
void plan_path(cairo_t* cr, const std::vector<PlanPoint>& plan, size_t first, size_t last,
               const PlanScale& s) {
  double lx = 0, ly = 0;
  for (size_t i = first; i < last; ++i) {
    Point p = s.at(plan[i].x, plan[i].y);
    bool gap = i == first || plan[i].metre != plan[i - 1].metre + 1;
    bool end = i + 1 == last;
    if (gap) {
      cairo_move_to(cr, p.x, p.y);
    } else if (end || std::hypot(p.x - lx, p.y - ly) >= kMinStep) {
      cairo_line_to(cr, p.x, p.y);
    } else {
      continue;
    }
    lx = p.x;
    ly = p.y;
  }
}

void draw_scale_bar(cairo_t* cr, const PlanScale& s, const Box& box, LabelSpace& labels) {
  double metres = nice_step(160 / s.scale, 1);
  double len = metres * s.scale;
  double x = box.x0 + 14, y = box.y1 - 14;
  set(cr, kInk);
  cairo_set_line_width(cr, 1.5);
  cairo_move_to(cr, x, y - 4);
  cairo_line_to(cr, x, y);
  cairo_line_to(cr, x + len, y);
  cairo_line_to(cr, x + len, y - 4);
  cairo_stroke(cr);
  font(cr, 11);
  std::string label = metres >= 1000 ? number(metres / 1000) + " km" : number(metres) + " m";
  double tx = x + len / 2 - text_width(cr, label) / 2;
  text(cr, tx, y - 6, label);
  labels.reserve({x - 2, y - 20, x + len + 2, y + 2});
}

// The plan is turned to fit: an arrow shows where north (+y) points.
void draw_north(cairo_t* cr, const PlanScale& s, const Box& box, LabelSpace& labels) {
  double cx = box.x1 - 26, cy = box.y0 + 30;
  Point n = s.turn(s.cx, s.cy + 1);  // +y, turned
  double dx = n.x * 12, dy = -n.y * 12;
  set(cr, kInk);
  cairo_set_line_width(cr, 1.5);
  cairo_move_to(cr, cx - dx, cy - dy);
  cairo_line_to(cr, cx + dx, cy + dy);
  cairo_stroke(cr);
  dot(cr, cx + dx, cy + dy, 2.5);
  cairo_fill(cr);
  font(cr, 10, true);
  text(cr, cx + dx * 1.7, cy + dy * 1.7 + 4, "N", 0.5);
  labels.reserve({cx - 22, cy - 22, cx + 22, cy + 22});
}

// Keeps labels off the track: a small box around a point every few pixels.
void reserve_track(const std::vector<PlanPoint>& plan, const PlanScale& s, LabelSpace& labels) {
  double lx = -1e9, ly = -1e9;
  for (const PlanPoint& p : plan) {
    Point q = s.at(p.x, p.y);
    if (std::hypot(q.x - lx, q.y - ly) < 4) continue;
    labels.reserve({q.x - 2.5, q.y - 2.5, q.x + 2.5, q.y + 2.5});
    lx = q.x;
    ly = q.y;
  }
}

// A label beside a point, on the first side where it fits; false when none.
bool label_beside(cairo_t* cr, LabelSpace& labels, Point p, const std::string& s, const Box& box) {
  double w = text_width(cr, s);
  const double tries[][2] = {{7, -5},      {7, 13},      {-7 - w, -5}, {-7 - w, 13},
                             {-w / 2, -9}, {-w / 2, 19}, {10, 4},      {-10 - w, 4}};
  for (const auto& t : tries) {
    if (labels.place(cr, p.x + t[0], p.y + t[1], s, box)) return true;
  }
  return false;
}

void draw_plan_marks(cairo_t* cr, const RouteView& v, const PlanScale& s, const Box& box,
                     LabelSpace& labels) {
  set(cr, kSignal);
  for (const ObjectView& o : v.objects) {
    if (o.row != ObjectRow::kSignals) continue;
    if (auto p = v.plan_at(o.at)) {
      Point q = s.at(p->x, p->y);
      dot(cr, q.x, q.y, 2.2);
    }
  }
  cairo_fill(cr);
  // Stations first: their names matter more than the kilometres.
  cairo_set_line_width(cr, 1.5);
  font(cr, 11);
  std::vector<Point> station_points;
  for (const StationView& st : v.stations) {
    auto p = v.plan_at(st.position);
    if (!p) continue;
    Point q = s.at(p->x, p->y);
    set(cr, kWhite);
    dot(cr, q.x, q.y, 4);
    cairo_fill_preserve(cr);
    set(cr, kStation);
    cairo_stroke(cr);
    labels.reserve({q.x - 5, q.y - 5, q.x + 5, q.y + 5});
    station_points.push_back(q);
  }
  size_t i = 0;
  for (const StationView& st : v.stations) {
    if (!v.plan_at(st.position)) continue;
    set(cr, kStation);
    label_beside(cr, labels, station_points[i++], st.name, box);
  }
  font(cr, 10);
  double km_step = nice_step(v.length / 1000, 10);
  for (double km = 0; km * 1000 <= v.length; km += km_step) {
    auto p = v.plan_at(km * 1000);
    if (!p) continue;
    Point q = s.at(p->x, p->y);
    set(cr, kFaint);
    dot(cr, q.x, q.y, 1.8);
    cairo_fill(cr);
    label_beside(cr, labels, q, number(km) + " km", box);
  }
}

}  // namespace

void draw_plan(cairo_t* cr, const RouteView& v) {
  const Box& box = kPlanBox;
  frame(cr, box);
  set(cr, kInk);
  font(cr, 12, true);
  text(cr, box.x0 + 8, box.y0 + 17, "track plan");
  if (v.plan.empty()) {
    set(cr, kFaint);
    font(cr, 14);
    text(cr, (box.x0 + box.x1) / 2, (box.y0 + box.y1) / 2, "no plan file given", 0.5);
    return;
  }
  PlanScale s = fit_plan(v.plan, box);
  LabelSpace labels;
  labels.reserve({box.x0, box.y0, box.x0 + 90, box.y0 + 24});  // the panel's title
  auto route_end = std::upper_bound(v.plan.begin(), v.plan.end(), v.length,
                                    [](double m, const PlanPoint& p) { return m < p.metre; });
  size_t split = static_cast<size_t>(route_end - v.plan.begin());
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  // The margin beyond the route's end, faint and dashed.
  const double dash[] = {4, 3};
  set(cr, kFaint);
  cairo_set_line_width(cr, 1.2);
  cairo_set_dash(cr, dash, 2, 0);
  plan_path(cr, v.plan, split == 0 ? 0 : split - 1, v.plan.size(), s);
  cairo_stroke(cr);
  cairo_set_dash(cr, nullptr, 0, 0);
  set(cr, kTrack);
  cairo_set_line_width(cr, 2.5);
  plan_path(cr, v.plan, 0, split, s);
  cairo_stroke(cr);
  reserve_track(v.plan, s, labels);
  draw_scale_bar(cr, s, box, labels);
  draw_north(cr, s, box, labels);
  draw_plan_marks(cr, v, s, box, labels);
}

void draw_legend(cairo_t* cr) {
  const Box& box = kLegendBox;
  frame(cr, box);
  set(cr, kInk);
  font(cr, 12, true);
  text(cr, box.x0 + 8, box.y0 + 17, "legend");
  font(cr, 10.5);
  double x = box.x0 + 10, y = box.y0 + 38;
  const double row = 24;
  auto entry = [&](const char* words) {
    set(cr, kInk);
    text(cr, x + 30, y + 4, words);
    y += row;
  };
  auto line = [&](Rgb c, double width, bool dashed) {
    const double dash[] = {4, 3};
    set(cr, c);
    cairo_set_line_width(cr, width);
    if (dashed) cairo_set_dash(cr, dash, 2, 0);
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x + 22, y);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
  };
  auto bar = [&](Rgb c, double h) {
    set(cr, c);
    cairo_rectangle(cr, x, y - h / 2, 22, h);
    cairo_fill(cr);
  };
  line(kTrack, 2.5, false);
  entry("route (plan)");
  line(kFaint, 1.2, true);
  entry("margin past the route's end");
  set(cr, kWhite);
  dot(cr, x + 11, y, 4);
  cairo_fill_preserve(cr);
  set(cr, kStation);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  entry("station");
  bar(kFaint, 6);
  entry("station zone");
  set(cr, kSignal);
  dot(cr, x + 11, y, 2.5);
  cairo_fill(cr);
  cairo_rectangle(cr, x + 16, y - 5, 1.5, 10);
  cairo_fill(cr);
  entry("signal");
  set(cr, kBoard);
  cairo_rectangle(cr, x + 7, y - 4, 8, 8);
  cairo_fill(cr);
  entry("speed board, left speeds");
  bar(kSlowdownFill, 10);
  line(kSlowdown, 1.5, false);
  entry("slowdown");
  set(cr, kSpeedPoint);
  dot(cr, x + 11, y, 2.5);
  cairo_fill(cr);
  entry("speed point");
  bar(kTunnel, 8);
  entry("tunnel (scenery 1)");
  bar(kMountain, 8);
  entry("other mountain span");
  set(cr, kSignboard);
  cairo_rectangle(cr, x + 7, y - 5, 8, 6);
  cairo_rectangle(cr, x + 10.5, y + 1, 1, 5);
  cairo_fill(cr);
  entry("signboard with its text");
  bar(kCurve, 7);
  entry("curve, radius m (up: right)");
  bar(kGroundFill, 10);
  line(kGround, 1.8, false);
  entry("elevation");
  set(cr, kInk);
  font(cr, 9);
  text(cr, x, y + 4, "+6\xE2\x80\xB0");
  font(cr, 10.5);
  entry("gradient, per mille");
  line(kSpeed, 1.8, false);
  entry("line speed");
  set(cr, kFaint);
  dot(cr, x + 11, y, 1.8);
  cairo_fill(cr);
  entry("kilometre along the route");
}

}  // namespace sc::drawing
