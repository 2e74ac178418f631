// The panels along the route in km: the elevation with its gradient values,
// the line speed with the slowdowns and speed points, and a row for each kind
// of object on the line, with the stations and their zones at the bottom.
#include <algorithm>
#include <cmath>

#include "tools/drawing/panels.h"

namespace sc::drawing {
namespace {

constexpr double kMinStep = 0.5;  // pixels

// Along the route: metres to x, values to y inside one panel.
struct Axis {
  Box box;
  double length, lo, hi;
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
  for (double v = std::ceil(a.lo / step) * step; v <= a.hi + 1e-9; v += step) {
    double y = std::round(a.y(v)) + 0.5;
    set(cr, kGrid);
    cairo_move_to(cr, a.box.x0, y);
    cairo_line_to(cr, a.box.x1, y);
    cairo_stroke(cr);
    // The top of the panel holds its unit.
    if (y < a.box.y0 + 10) continue;
    set(cr, kInk);
    text(cr, a.box.x0 - 5, y + 3.5, number(v), 1.0);
  }
  set(cr, kInk);
  text(cr, a.box.x0 - 5, a.box.y0 + 4, unit, 1.0);
}

void km_labels(cairo_t* cr, const Axis& a, double km_step) {
  set(cr, kInk);
  font(cr, 10);
  for (double km = 0; km * 1000 <= a.length; km += km_step) {
    text(cr, a.x(km * 1000), a.box.y1 + 14, number(km), 0.5);
  }
  text(cr, a.box.x0 - 5, a.box.y1 + 14, "km", 1.0);
}

void pad_range(double& lo, double& hi) {
  if (hi - lo < 1) {
    lo -= 1;
    hi += 1;
  }
  double room = (hi - lo) * 0.08;
  lo -= room;
  hi += room;
}

// Stretches of one gradient, from the elevation's steps, in per mille.
struct GradientRun {
  double from, to;
  long per_mille;
};
std::vector<GradientRun> gradient_runs(const RouteView& v) {
  std::vector<GradientRun> runs;
  for (size_t i = 1; i < v.elevation.size(); ++i) {
    auto [m0, h0] = v.elevation[i - 1];
    auto [m1, h1] = v.elevation[i];
    if (m1 <= m0) continue;
    long g = std::lround((h1 - h0) / (m1 - m0) * 1000.0);
    if (!runs.empty() && runs.back().per_mille == g && runs.back().to == m0) {
      runs.back().to = m1;
    } else {
      runs.push_back({m0, m1, g});
    }
  }
  return runs;
}

// The gradient of each stretch wide enough to hold it, on two staggered rows.
void gradient_values(cairo_t* cr, const Axis& a, const RouteView& v) {
  LabelSpace labels;
  font(cr, 9);
  set(cr, kInk);
  for (const GradientRun& r : gradient_runs(v)) {
    std::string s = (r.per_mille > 0 ? "+" : "") + std::to_string(r.per_mille) + "\xE2\x80\xB0";
    double x0 = a.x(r.from), x1 = a.x(std::min(r.to, v.length));
    double w = text_width(cr, s);
    if (x1 - x0 < w + 2) continue;
    Box lane{x0, a.box.y0, x1, a.box.y1};
    double x = (x0 + x1 - w) / 2;
    if (!labels.place(cr, x, a.box.y1 - 4, s, lane)) labels.place(cr, x, a.box.y1 - 15, s, lane);
  }
}

}  // namespace

void draw_elevation(cairo_t* cr, const RouteView& v, double km_step) {
  double lo = 0, hi = 0;
  for (const auto& [m, h] : v.elevation) {
    lo = std::min(lo, h);
    hi = std::max(hi, h);
  }
  pad_range(lo, hi);
  // Room at the bottom for the gradient values.
  lo -= (hi - lo) * 0.25;
  Axis a{kElevationBox, v.length, lo, hi};
  km_grid(cr, a, km_step);
  value_axis(cr, a, "m");
  double lx = -1e9;
  cairo_move_to(cr, a.x(v.elevation.front().first), a.y(v.elevation.front().second));
  for (size_t i = 1; i < v.elevation.size(); ++i) {
    double x = a.x(v.elevation[i].first);
    if (x - lx < kMinStep && i + 1 < v.elevation.size()) continue;
    cairo_line_to(cr, x, a.y(v.elevation[i].second));
    lx = x;
  }
  set(cr, kGround);
  cairo_set_line_width(cr, 1.8);
  cairo_stroke_preserve(cr);
  cairo_line_to(cr, a.x(v.elevation.back().first), a.box.y1);
  cairo_line_to(cr, a.x(0), a.box.y1);
  cairo_close_path(cr);
  set(cr, kGroundFill, 0.7);
  cairo_fill(cr);
  gradient_values(cr, a, v);
  frame(cr, a.box);
  panel_title(cr, a.box, "elevation from the gradients, with the gradients in per mille");
}

namespace {

void steps(cairo_t* cr, const Axis& a, const std::vector<Stretch>& stretches) {
  for (size_t i = 0; i < stretches.size(); ++i) {
    const Stretch& s = stretches[i];
    if (i == 0 || stretches[i - 1].to != s.from) {
      cairo_move_to(cr, a.x(s.from), a.y(s.kmh));
    } else {
      cairo_line_to(cr, a.x(s.from), a.y(s.kmh));
    }
    cairo_line_to(cr, a.x(s.to), a.y(s.kmh));
  }
}

}  // namespace

void draw_speed(cairo_t* cr, const RouteView& v, double km_step) {
  double hi = 10;
  for (const Stretch& s : v.line_speed) hi = std::max<double>(hi, s.kmh);
  for (const Stretch& s : v.slowdowns) hi = std::max<double>(hi, s.kmh);
  for (const SpeedMark& p : v.speed_points) hi = std::max<double>(hi, p.kmh);
  Axis a{kSpeedBox, v.length, 0, hi * 1.12};
  km_grid(cr, a, km_step);
  value_axis(cr, a, "km/h");
  for (const Stretch& s : v.slowdowns) {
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
  panel_title(cr, a.box, "line speed, with the slowdowns and the speed points");
}

namespace {

// The rows of the line panel, from its top, in pixels.
struct Row {
  double top, bottom;
  const char* title;
};
constexpr Row kSignalRow{2, 16, "signals"};
constexpr Row kBoardRow{16, 34, "speed boards"};
constexpr Row kSpanRow{34, 48, "tunnels, mountains"};
constexpr Row kSignboardRow{48, 68, "signboards"};
constexpr Row kCurveRow{68, 92, "curves, radius m"};
constexpr Row kStationRow{92, 153, "stations, zones"};

Box row_box(const Axis& a, const Row& r) {
  return {a.box.x0, a.box.y0 + r.top, a.box.x1, a.box.y0 + r.bottom};
}

void row_title(cairo_t* cr, const Axis& a, const Row& r, double baseline) {
  set(cr, kInk);
  font(cr, 10);
  text(cr, a.box.x0 - 5, a.box.y0 + r.top + baseline, r.title, 1.0);
}

void draw_signals(cairo_t* cr, const Axis& a, const RouteView& v) {
  Box row = row_box(a, kSignalRow);
  set(cr, kSignal);
  cairo_set_line_width(cr, 1.2);
  for (const ObjectView& o : v.objects) {
    if (o.row != ObjectRow::kSignals) continue;
    double x = std::round(a.x(o.at)) + 0.5;
    cairo_move_to(cr, x, row.y0 + 2);
    cairo_line_to(cr, x, row.y1 - 2);
  }
  cairo_stroke(cr);
  row_title(cr, a, kSignalRow, 10);
}

void draw_boards(cairo_t* cr, const Axis& a, const RouteView& v) {
  Box row = row_box(a, kBoardRow);
  LabelSpace labels;
  set(cr, kBoard);
  for (const ObjectView& b : v.objects) {
    if (b.row != ObjectRow::kSpeedBoards) continue;
    double x = a.x(b.at);
    cairo_rectangle(cr, x - 3, row.y0 + 5, 6, 6);
    labels.reserve({x - 3, row.y0 + 4, x + 3, row.y0 + 12});
  }
  cairo_fill(cr);
  font(cr, 9);
  set(cr, kInk);
  for (const ObjectView& b : v.objects) {
    if (b.row == ObjectRow::kSpeedBoards)
      labels.place(cr, a.x(b.at) + 5, row.y0 + 12, b.label, row);
  }
  row_title(cr, a, kBoardRow, 12);
}

void draw_spans(cairo_t* cr, const Axis& a, const RouteView& v) {
  Box row = row_box(a, kSpanRow);
  for (const SpanView& s : v.mountains) {
    if (s.from >= v.length) continue;
    double x0 = a.x(s.from), x1 = std::max(a.x(std::min(s.to, v.length)), x0 + 1.5);
    set(cr, s.kind == 1 ? kTunnel : kMountain);
    cairo_rectangle(cr, x0, row.y0 + 3, x1 - x0, row.height() - 6);
    cairo_fill(cr);
  }
  row_title(cr, a, kSpanRow, 10);
}

// The text as it is, else cut short with an ellipsis to the room there is;
// left out when not even a few characters fit.
void place_shortened(cairo_t* cr, LabelSpace& labels, double x, double y, const std::string& text,
                     const Box& row) {
  if (labels.place(cr, x, y, text, row)) return;
  std::string cut = text;
  while (cut.size() > 4) {
    // Drop one UTF-8 character: its continuation bytes, then its first byte.
    while (!cut.empty() && (static_cast<unsigned char>(cut.back()) & 0xC0) == 0x80) cut.pop_back();
    if (!cut.empty()) cut.pop_back();
    if (labels.place(cr, x, y, cut + "\xE2\x80\xA6", row)) return;
  }
}

void draw_signboards(cairo_t* cr, const Axis& a, const RouteView& v) {
  Box row = row_box(a, kSignboardRow);
  LabelSpace labels;
  set(cr, kSignboard);
  for (const ObjectView& s : v.objects) {
    if (s.row != ObjectRow::kSignboards) continue;
    double x = a.x(s.at);
    cairo_rectangle(cr, x - 3, row.y0 + 3, 6, 5);
    cairo_rectangle(cr, x - 0.5, row.y0 + 8, 1, 6);
    labels.reserve({x - 3, row.y0 + 2, x + 3, row.y0 + 15});
  }
  cairo_fill(cr);
  font(cr, 9);
  set(cr, kInk);
  for (const ObjectView& s : v.objects) {
    if (s.row == ObjectRow::kSignboards)
      place_shortened(cr, labels, a.x(s.at) + 5, row.y0 + 11, s.label, row);
  }
  row_title(cr, a, kSignboardRow, 12);
}

void draw_curves(cairo_t* cr, const Axis& a, const RouteView& v) {
  Box row = row_box(a, kCurveRow);
  double mid = (row.y0 + row.y1) / 2;
  set(cr, kFaint);
  cairo_set_line_width(cr, 1);
  cairo_move_to(cr, row.x0, std::round(mid) + 0.5);
  cairo_line_to(cr, row.x1, std::round(mid) + 0.5);
  cairo_stroke(cr);
  row_title(cr, a, kCurveRow, 15);
  if (v.plan.empty()) {
    set(cr, kFaint);
    font(cr, 9);
    text(cr, row.x0 + 4, row.y1 - 2, "no plan file given: the curves are measured on the plan");
    return;
  }
  LabelSpace labels;
  font(cr, 8);
  for (const CurveView& c : v.curves) {
    if (c.from >= v.length) continue;
    double x0 = a.x(c.from), x1 = std::max(a.x(std::min(c.to, v.length)), x0 + 1.5);
    double y = c.right ? mid - 10 : mid + 1;
    set(cr, kCurve);
    cairo_rectangle(cr, x0, y, x1 - x0, 9);
    cairo_fill(cr);
    std::string r = number(c.radius);
    double w = text_width(cr, r);
    if (x1 - x0 < w + 3) continue;
    set(cr, kWhite);
    labels.place(cr, (x0 + x1 - w) / 2, y + 7.5, r, {x0, y - 1, x1, y + 10});
  }
}

void draw_stations(cairo_t* cr, const Axis& a, const RouteView& v) {
  Box row = row_box(a, kStationRow);
  LabelSpace labels;
  font(cr, 9.5);
  for (const StationView& st : v.stations) {
    double x0 = a.x(std::max(st.zone_start, 0.0)), x1 = a.x(std::min(st.zone_end, v.length));
    set(cr, kFaint, 0.6);
    cairo_rectangle(cr, x0, row.y0 + 4, std::max(x1 - x0, 2.0), 7);
    cairo_fill(cr);
    double x = a.x(st.position);
    set(cr, kStation);
    cairo_rectangle(cr, x - 0.75, row.y0 + 2, 1.5, 11);
    cairo_fill(cr);
  }
  // A name that finds no free row is left out; its tick and zone remain.
  for (const StationView& st : v.stations) {
    double x = a.x(st.position);
    double lx = std::clamp(x - 2, row.x0 + 3, row.x1 - 3 - text_width(cr, st.name));
    set(cr, kStation);
    for (double baseline : {24.0, 37.0, 50.0}) {
      if (labels.place(cr, lx, row.y0 + baseline, st.name, row)) break;
    }
  }
  row_title(cr, a, kStationRow, 11);
}

}  // namespace

void draw_line_objects(cairo_t* cr, const RouteView& v, double km_step) {
  Axis a{kLineBox, v.length, 0, 1};
  km_grid(cr, a, km_step);
  draw_signals(cr, a, v);
  draw_boards(cr, a, v);
  draw_spans(cr, a, v);
  draw_signboards(cr, a, v);
  draw_curves(cr, a, v);
  draw_stations(cr, a, v);
  frame(cr, a.box);
  panel_title(cr, a.box, "the line's objects");
  km_labels(cr, a, km_step);
}

}  // namespace sc::drawing
