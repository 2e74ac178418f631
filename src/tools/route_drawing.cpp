/*
 * Draws a RouteView with cairo into a fixed-size PNG or SVG held in memory: a title line, then
 * four stacked panels for the track plan, the elevation, the speeds, and the signals with
 * stations. The plan panel maps ground metres to pixels with one scale for both axes; the three
 * lower panels each build an Axis over the same x range and share one km step, so their grid lines
 * meet the same metres. LabelSpace keeps the labels of one panel from covering each other and
 * drops any that do not fit. The C-linkage entry at the end is what the loader finds by name;
 * output reaches the caller's string through append_bytes.
 */
#include "tools/route_drawing.h"

// Built into the drawing module only, where cairo is found.
#include <cairo-svg.h>
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <numbers>
#include <vector>

namespace sc {

namespace {

struct Rgb {
  double r, g, b;
};
constexpr Rgb kInk{0.15, 0.15, 0.15};
constexpr Rgb kFaint{0.55, 0.55, 0.55};
constexpr Rgb kGrid{0.88, 0.88, 0.88};
constexpr Rgb kTrack{0.10, 0.30, 0.70};
constexpr Rgb kSignal{0.85, 0.10, 0.10};
constexpr Rgb kStation{0.10, 0.10, 0.10};
constexpr Rgb kGround{0.55, 0.40, 0.25};
constexpr Rgb kGroundFill{0.90, 0.84, 0.76};
constexpr Rgb kSpeed{0.10, 0.55, 0.25};
constexpr Rgb kSlowdown{0.90, 0.35, 0.10};
constexpr Rgb kSlowdownFill{0.99, 0.85, 0.75};
constexpr Rgb kSpeedPoint{0.50, 0.20, 0.60};

// A pixel rectangle with (x0, y0) at the top left; overlaps is strict, so boxes that only touch at
// an edge do not overlap.
struct Box {
  double x0, y0, x1, y1;
  double width() const { return x1 - x0; }
  double height() const { return y1 - y0; }
  bool overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

// The panels of the fixed-size picture.
constexpr Box kPlanBox{70, 50, 1570, 570};
// All panels span x 70 to 1570, so the lower three share one x scale; the gaps above them hold
// each panel's title.
constexpr Box kElevationBox{70, 610, 1570, 730};
constexpr Box kSpeedBox{70, 760, 1570, 880};
constexpr Box kStationBox{70, 905, 1570, 965};

// Points closer than this, in pixels, are merged into one.
constexpr double kMinStep = 0.5;

void set(cairo_t* cr, Rgb c, double alpha = 1.0) {
  cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

void font(cairo_t* cr, double size, bool bold = false) {
  cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL,
                         bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, size);
}

// The advance is how far the pen moves, which is what alignment in text() needs.
double text_width(cairo_t* cr, const std::string& s) {
  cairo_text_extents_t e;
  cairo_text_extents(cr, s.c_str(), &e);
  return e.x_advance;
}

// Writes `s` with its baseline at y; align 0 left, 0.5 centre, 1 right.
void text(cairo_t* cr, double x, double y, const std::string& s, double align = 0.0) {
  cairo_move_to(cr, x - align * text_width(cr, s), y);
  cairo_show_text(cr, s.c_str());
}

// A step of 1, 2 or 5 times a power of ten that cuts `range` into at most
// `count` parts.
double nice_step(double range, int count) {
  // The negated test also catches NaN as well as zero and negative ranges.
  if (!(range > 0)) return 1.0;
  double raw = range / count;
  // Example: range 120, count 4 gives raw 30 and power 10; 10 and 20 are too small, so 50. Raw 7
  // gives power 1, and since 5 is below 7 the loop falls through to 10.
  double power = std::pow(10.0, std::floor(std::log10(raw)));
  for (double m : {1.0, 2.0, 5.0}) {
    if (m * power >= raw) return m * power;
  }
  return 10.0 * power;
}

std::string number(double v) {
  char buf[32];
  // Values within 1e-9 of zero print as "0", so rounding residue in a grid sum never shows as a
  // tiny exponent or "-0".
  std::snprintf(buf, sizeof buf, "%g", std::abs(v) < 1e-9 ? 0.0 : v);
  return buf;
}

void frame(cairo_t* cr, const Box& b) {
  set(cr, kFaint);
  cairo_set_line_width(cr, 1.0);
  // The half-pixel offset puts a 1-pixel line on pixel centres so it stays sharp; the same reason
  // drives the "+ 0.5" after rounding below.
  cairo_rectangle(cr, b.x0 + 0.5, b.y0 + 0.5, b.width() - 1, b.height() - 1);
  cairo_stroke(cr);
}

// Above the panel, so that it never hides what the panel shows.
void panel_title(cairo_t* cr, const Box& b, const std::string& s) {
  set(cr, kInk);
  font(cr, 12, true);
  text(cr, b.x0 + 40, b.y0 - 5, s);
}

// Labels that must not cover each other.
class LabelSpace {
 public:
  // The test box is the ink extents around the baseline point plus 2 px on each side; the text is
  // drawn, and the box kept, only if it stays inside `inside` and meets no earlier box.
  bool place(cairo_t* cr, double x, double y, const std::string& s, const Box& inside) {
    cairo_text_extents_t e;
    cairo_text_extents(cr, s.c_str(), &e);
    Box b{x + e.x_bearing - 2, y + e.y_bearing - 2, x + e.x_bearing + e.width + 2,
          y + e.y_bearing + e.height + 2};
    if (b.x0 < inside.x0 || b.x1 > inside.x1 || b.y0 < inside.y0 || b.y1 > inside.y1) return false;
    for (const Box& o : taken_) {
      if (o.overlaps(b)) return false;
    }
    taken_.push_back(b);
    text(cr, x, y, s);
    return true;
  }
  // Marks an area as occupied without drawing anything in it.
  void reserve(const Box& b) { taken_.push_back(b); }

 private:
  std::vector<Box> taken_;
};

// Plan metres to picture pixels, the same scale on both axes, north up.
struct PlanScale {
  // `scale` is pixels per metre; the plan's centre (cx, cy) lands on the pixel (px, py); y is
  // subtracted because picture y grows downward.
  double scale = 1.0, cx = 0.0, cy = 0.0, px = 0.0, py = 0.0;
  double x(double mx) const { return px + (mx - cx) * scale; }
  double y(double my) const { return py - (my - cy) * scale; }
};

// Requires a non-empty plan, since plan[0] seeds the bounds; draw_plan returns before calling this
// on an empty one.
PlanScale fit_plan(const std::vector<PlanPoint>& plan, const Box& box) {
  double x0 = plan[0].x, x1 = x0, y0 = plan[0].y, y1 = y0;
  for (const PlanPoint& p : plan) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  constexpr double kPad = 30;
  // Spans are floored at 1 m so a single point or a straight north-south line cannot divide by
  // zero. Example: a plan 3000 m by 500 m gives sx 1440/3000 = 0.48 and sy 460/500 = 0.92, and the
  // smaller, 0.48, keeps all of it inside the 30 px padding.
  double sx = (box.width() - 2 * kPad) / std::max(x1 - x0, 1.0);
  double sy = (box.height() - 2 * kPad) / std::max(y1 - y0, 1.0);
  PlanScale s;
  s.scale = std::min(sx, sy);
  s.cx = (x0 + x1) / 2;
  s.cy = (y0 + y1) / 2;
  s.px = (box.x0 + box.x1) / 2;
  s.py = (box.y0 + box.y1) / 2;
  return s;
}

// One stroke through the plan points from `first` to before `last`.
void plan_path(cairo_t* cr, const std::vector<PlanPoint>& plan, size_t first, size_t last,
               const PlanScale& s) {
  double lx = 0, ly = 0;
  for (size_t i = first; i < last; ++i) {
    double x = s.x(plan[i].x), y = s.y(plan[i].y);
    // A break in the metre numbering starts a new sub-path, so a gap in the plan is never bridged
    // by a line.
    bool gap = i == first || plan[i].metre != plan[i - 1].metre + 1;
    bool end = i + 1 == last;
    if (gap) {
      cairo_move_to(cr, x, y);
    } else if (end || std::hypot(x - lx, y - ly) >= kMinStep) {
      cairo_line_to(cr, x, y);
    } else {
      continue;
    }
    lx = x;
    ly = y;
  }
}

void dot(cairo_t* cr, double x, double y, double r) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, x, y, r, 0, 2 * std::numbers::pi);
}

void draw_scale_bar(cairo_t* cr, const PlanScale& s, const Box& box) {
  // The bar aims at about 160 px. Example: scale 0.48 gives 333 m, rounded up by nice_step to 500
  // m, which is 240 px long and labelled "500 m".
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
  text(cr, x + len / 2, y - 6,
       metres >= 1000 ? number(metres / 1000) + " km" : number(metres) + " m", 0.5);
}

void draw_legend(cairo_t* cr, const Box& box) {
  font(cr, 11);
  double x = box.x1 - 110, y = box.y0 + 16;
  set(cr, kTrack);
  cairo_set_line_width(cr, 2.5);
  cairo_move_to(cr, x, y - 4);
  cairo_line_to(cr, x + 18, y - 4);
  cairo_stroke(cr);
  set(cr, kSignal);
  // Signals are filled dots and stations hollow rings, matching the marks drawn on the plan.
  dot(cr, x + 9, y + 12, 2.5);
  cairo_fill(cr);
  set(cr, kStation);
  dot(cr, x + 9, y + 28, 4);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  set(cr, kInk);
  text(cr, x + 26, y, "route");
  text(cr, x + 26, y + 16, "signal");
  text(cr, x + 26, y + 32, "station");
}

void draw_plan_marks(cairo_t* cr, const RouteView& v, const PlanScale& s, const Box& box,
                     double km_step) {
  LabelSpace labels;
  // Reserved before any label is placed, so km and station labels keep clear of the legend drawn
  // afterwards.
  labels.reserve({box.x1 - 120, box.y0, box.x1, box.y0 + 55});  // the legend
  set(cr, kSignal);
  for (double m : v.signals) {
    // Signals with no plan point are skipped; dot() opens a new sub-path each time, so one fill
    // paints them all.
    if (auto p = v.plan_at(m)) dot(cr, s.x(p->x), s.y(p->y), 2.2);
  }
  cairo_fill(cr);
  font(cr, 10);
  for (double km = 0; km * 1000 <= v.length; km += km_step) {
    auto p = v.plan_at(km * 1000);
    if (!p) continue;
    set(cr, kFaint);
    dot(cr, s.x(p->x), s.y(p->y), 1.5);
    cairo_fill(cr);
    labels.place(cr, s.x(p->x) - 4, s.y(p->y) + 14, number(km) + " km", box);
  }
  cairo_set_line_width(cr, 1.5);
  font(cr, 11);
  for (const StationView& st : v.stations) {
    auto p = v.plan_at(st.position);
    if (!p) continue;
    double x = s.x(p->x), y = s.y(p->y);
    // A white fill under the ring hides the track beneath the station mark.
    cairo_set_source_rgb(cr, 1, 1, 1);
    dot(cr, x, y, 4);
    cairo_fill_preserve(cr);
    set(cr, kStation);
    cairo_stroke(cr);
    // The name goes right of the mark first, then left; if neither place is free the name is not
    // shown.
    if (!labels.place(cr, x + 7, y - 5, st.name, box))
      labels.place(cr, x - 7 - text_width(cr, st.name), y - 5, st.name, box);
  }
}

void draw_plan(cairo_t* cr, const RouteView& v, double km_step) {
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
  // Needs the plan in metre order. `split` counts the points at or before the route's end;
  // example: points at metres 0 to 1300 and length 1200.5 give split 1201.
  auto route_end = std::upper_bound(v.plan.begin(), v.plan.end(), v.length,
                                    [](double m, const PlanPoint& p) { return m < p.metre; });
  size_t split = static_cast<size_t>(route_end - v.plan.begin());
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  // The margin beyond the route's end, faint and dashed.
  const double dash[] = {4, 3};
  set(cr, kFaint);
  cairo_set_line_width(cr, 1.2);
  cairo_set_dash(cr, dash, 2, 0);
  // The dashed margin starts one point before `split` so it joins the solid track; the dash is
  // cleared afterwards, or the track stroke would be dashed too.
  plan_path(cr, v.plan, split == 0 ? 0 : split - 1, v.plan.size(), s);
  cairo_stroke(cr);
  cairo_set_dash(cr, nullptr, 0, 0);
  set(cr, kTrack);
  cairo_set_line_width(cr, 2.5);
  plan_path(cr, v.plan, 0, split, s);
  cairo_stroke(cr);
  draw_plan_marks(cr, v, s, box, km_step);
  draw_legend(cr, box);
  draw_scale_bar(cr, s, box);
}

// Along the route: metres to x, values to y inside one panel.
struct Axis {
  Box box;
  double length, lo, hi;
  // Needs length > 0 and hi > lo: draw_with_cairo checks the length, pad_range widens the
  // elevation range, and the speed range starts from 10.
  double x(double metre) const { return box.x0 + metre / length * box.width(); }
  double y(double value) const { return box.y1 - (value - lo) / (hi - lo) * box.height(); }
};

void km_grid(cairo_t* cr, const Axis& a, double km_step) {
  set(cr, kGrid);
  cairo_set_line_width(cr, 1.0);
  for (double km = 0; km * 1000 <= a.length; km += km_step) {
    double x = std::round(a.x(km * 1000)) + 0.5;
    cairo_move_to(cr, x, a.box.y0);
    cairo_line_to(cr, x, a.box.y1);
  }
  cairo_stroke(cr);
}

void value_axis(cairo_t* cr, const Axis& a, const std::string& unit) {
  double step = nice_step(a.hi - a.lo, 4);
  font(cr, 10);
  // Starts at the smallest multiple of `step` not below lo; the 1e-9 slack lets hi itself be
  // labelled despite rounding. Example: lo -3, hi 40 gives step 20 and lines at 0, 20 and 40.
  for (double v = std::ceil(a.lo / step) * step; v <= a.hi + 1e-9; v += step) {
    double y = std::round(a.y(v)) + 0.5;
    set(cr, kGrid);
    cairo_move_to(cr, a.box.x0, y);
    cairo_line_to(cr, a.box.x1, y);
    cairo_stroke(cr);
    set(cr, kInk);
    text(cr, a.box.x0 - 5, y + 3.5, number(v), 1.0);
  }
  text(cr, a.box.x0 - 5, a.box.y0 - 4, unit, 1.0);
}

void km_labels(cairo_t* cr, const Axis& a, double km_step) {
  set(cr, kInk);
  font(cr, 10);
  for (double km = 0; km * 1000 <= a.length; km += km_step) {
    text(cr, a.x(km * 1000), a.box.y1 + 14, number(km), 0.5);
  }
  text(cr, a.box.x1, a.box.y1 + 28, "km", 1.0);
}

// Pushes `values` out to a range that is never empty, with some room.
void pad_range(double& lo, double& hi) {
  // Example: a flat route with lo = hi = 0 becomes -1 to 1, then with 8% room -1.16 to 1.16.
  if (hi - lo < 1) {
    lo -= 1;
    hi += 1;
  }
  double room = (hi - lo) * 0.08;
  lo -= room;
  hi += room;
}

void draw_elevation(cairo_t* cr, const RouteView& v, double km_step) {
  // Starting both bounds at 0 keeps the start's height inside the range.
  double lo = 0, hi = 0;
  for (const auto& [m, h] : v.elevation) {
    lo = std::min(lo, h);
    hi = std::max(hi, h);
  }
  pad_range(lo, hi);
  Axis a{kElevationBox, v.length, lo, hi};
  km_grid(cr, a, km_step);
  value_axis(cr, a, "m");
  double lx = -1e9;
  // front() needs a non-empty profile, which draw_with_cairo checks before draw_all.
  cairo_move_to(cr, a.x(v.elevation.front().first), a.y(v.elevation.front().second));
  for (size_t i = 1; i < v.elevation.size(); ++i) {
    double x = a.x(v.elevation[i].first);
    // Points under kMinStep px right of the last drawn one are skipped, except the last.
    if (x - lx < kMinStep && i + 1 < v.elevation.size()) continue;
    cairo_line_to(cr, x, a.y(v.elevation[i].second));
    lx = x;
  }
  set(cr, kGround);
  cairo_set_line_width(cr, 1.8);
  // The preserved path is closed down to the panel's bottom and back to metre 0 to make the ground
  // area that is filled.
  cairo_stroke_preserve(cr);
  cairo_line_to(cr, a.x(v.elevation.back().first), a.box.y1);
  cairo_line_to(cr, a.x(0), a.box.y1);
  cairo_close_path(cr);
  set(cr, kGroundFill, 0.7);
  cairo_fill(cr);
  frame(cr, a.box);
  panel_title(cr, a.box, "elevation, from the gradients");
}

void steps(cairo_t* cr, const Axis& a, const std::vector<Stretch>& stretches) {
  for (size_t i = 0; i < stretches.size(); ++i) {
    const Stretch& s = stretches[i];
    // A stretch that does not start where the previous one ended starts a new sub-path, leaving
    // the gap empty; otherwise a vertical riser joins the two speeds.
    if (i == 0 || stretches[i - 1].to != s.from) {
      cairo_move_to(cr, a.x(s.from), a.y(s.kmh));
    } else {
      cairo_line_to(cr, a.x(s.from), a.y(s.kmh));
    }
    cairo_line_to(cr, a.x(s.to), a.y(s.kmh));
  }
}

void draw_speed(cairo_t* cr, const RouteView& v, double km_step) {
  double hi = 10;
  for (const Stretch& s : v.line_speed) hi = std::max<double>(hi, s.kmh);
  for (const Stretch& s : v.slowdowns) hi = std::max<double>(hi, s.kmh);
  for (const SpeedMark& p : v.speed_points) hi = std::max<double>(hi, p.kmh);
  // 12% headroom above the highest speed keeps the top line off the frame.
  Axis a{kSpeedBox, v.length, 0, hi * 1.12};
  km_grid(cr, a, km_step);
  value_axis(cr, a, "km/h");
  for (const Stretch& s : v.slowdowns) {
    // Each slowdown is at least 1.5 px wide so a short one stays visible; slowdowns are drawn
    // before the line speed, which lies on top.
    double x0 = a.x(s.from), x1 = std::max(a.x(s.to), x0 + 1.5);
    set(cr, kSlowdownFill);
    cairo_rectangle(cr, x0, a.y(s.kmh), x1 - x0, a.box.y1 - a.y(s.kmh));
    cairo_fill(cr);
    set(cr, kSlowdown);
    cairo_set_line_width(cr, 1.5);
    cairo_move_to(cr, x0, a.y(s.kmh));
    cairo_line_to(cr, x1, a.y(s.kmh));
    cairo_stroke(cr);
  }
  set(cr, kSpeed);
  cairo_set_line_width(cr, 1.8);
  steps(cr, a, v.line_speed);
  cairo_stroke(cr);
  set(cr, kSpeedPoint);
  for (const SpeedMark& p : v.speed_points) dot(cr, a.x(p.at), a.y(p.kmh), 2);
  cairo_fill(cr);
  frame(cr, a.box);
  panel_title(cr, a.box, "line speed; slowdowns in orange, speed points in violet");
}

void draw_stations(cairo_t* cr, const RouteView& v, double km_step) {
  Axis a{kStationBox, v.length, 0, 1};
  km_grid(cr, a, km_step);
  set(cr, kSignal);
  cairo_set_line_width(cr, 1.2);
  for (double m : v.signals) {
    double x = std::round(a.x(m)) + 0.5;
    cairo_move_to(cr, x, a.box.y0 + 4);
    cairo_line_to(cr, x, a.box.y0 + 13);
  }
  cairo_stroke(cr);
  LabelSpace labels;
  font(cr, 10);
  for (const StationView& st : v.stations) {
    // The zone is clipped to the route, 0 to length, and kept at least 2 px wide.
    double x0 = a.x(std::max(st.zone_start, 0.0)), x1 = a.x(std::min(st.zone_end, v.length));
    set(cr, kFaint, 0.6);
    cairo_rectangle(cr, x0, a.box.y0 + 17, std::max(x1 - x0, 2.0), 7);
    cairo_fill(cr);
    double x = a.x(st.position);
    set(cr, kStation);
    cairo_rectangle(cr, x - 0.75, a.box.y0 + 15, 1.5, 11);
    cairo_fill(cr);
    // The label is clamped to stay 3 px inside the panel; three rows are tried in turn, and if all
    // are taken the name is left out.
    double lx = std::clamp(x - 2, a.box.x0 + 3, a.box.x1 - 3 - text_width(cr, st.name));
    for (double row : {37.0, 48.0, 59.0}) {
      if (labels.place(cr, lx, a.box.y0 + row, st.name, a.box)) break;
    }
  }
  frame(cr, a.box);
  panel_title(cr, a.box, "signals (red) and stations with their zones");
  km_labels(cr, a, km_step);
}

void draw_all(cairo_t* cr, const RouteView& v) {
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  set(cr, kInk);
  font(cr, 20, true);
  text(cr, kPlanBox.x0, 34, v.title);
  font(cr, 12);
  // The length is shown to a tenth of a km: 12345 m gives round(123.45) = 123, then "12.3 km".
  text(cr, kPlanBox.x1, 34, number(std::round(v.length / 100) / 10) + " km", 1.0);
  // The lower panels cut the length into at most 20 steps; the plan uses a coarser step of at most
  // 8 parts.
  double km_step = nice_step(v.length / 1000, 20);
  draw_plan(cr, v, nice_step(v.length / 1000, 8));
  draw_elevation(cr, v, km_step);
  draw_speed(cr, v, km_step);
  draw_stations(cr, v, km_step);
}

// cairo's write callback: `closure` is the caller's string, and every chunk is appended to it; it
// never reports a failure.
cairo_status_t append_bytes(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;
using Context = std::unique_ptr<cairo_t, decltype(&cairo_destroy)>;

bool draw_with_cairo(const RouteView& view, PictureFormat format, std::string* bytes,
                     std::string* err) {
  bytes->clear();
  // A PNG is drawn on an RGB24 image surface and encoded after drawing; the SVG surface writes
  // into `bytes` as cairo produces output, which is why `bytes` is cleared first.
  Surface surface(
      format == PictureFormat::kPng
          ? cairo_image_surface_create(CAIRO_FORMAT_RGB24, kPictureWidth, kPictureHeight)
          : cairo_svg_surface_create_for_stream(append_bytes, bytes, kPictureWidth,
                                                kPictureHeight),
      cairo_surface_destroy);
  if (format == PictureFormat::kSvg) {
    cairo_svg_surface_set_document_unit(surface.get(), CAIRO_SVG_UNIT_PX);
  }
  {
    // The context lives in its own scope so it is destroyed before the surface is flushed and
    // written out.
    Context cr(cairo_create(surface.get()), cairo_destroy);
    // Without an elevation profile or a positive length nothing is drawn, yet the picture is still
    // written and true returned.
    if (!view.elevation.empty() && view.length > 0) draw_all(cr.get(), view);
    cairo_status_t status = cairo_status(cr.get());
    if (status != CAIRO_STATUS_SUCCESS) {
      *err = cairo_status_to_string(status);
      return false;
    }
  }
  cairo_surface_flush(surface.get());
  cairo_status_t status =
      format == PictureFormat::kPng
          ? cairo_surface_write_to_png_stream(surface.get(), append_bytes, bytes)
          : (cairo_surface_finish(surface.get()), cairo_surface_status(surface.get()));
  if (status != CAIRO_STATUS_SUCCESS) {
    *err = cairo_status_to_string(status);
    return false;
  }
  return true;
}

}  // namespace
}  // namespace sc

// The drawing module's entry, found by name when a picture is asked for.
extern "C" bool sc_draw_route(const sc::RouteView* view, int format, std::string* bytes,
                              std::string* err) {
  // The format crosses the C boundary as an int and is cast back; `view` must not be null.
  return sc::draw_with_cairo(*view, static_cast<sc::PictureFormat>(format), bytes, err);
}
