// What the route picture's panels share: colours, boxes, text that can be
// kept as text in an SVG, and labels that must not cover each other. Built
// into the drawing module only, where cairo is found.
#ifndef SC_TOOLS_DRAWING_DRAWING_KIT_H_
#define SC_TOOLS_DRAWING_DRAWING_KIT_H_

#include <cairo.h>

#include <string>
#include <vector>

namespace sc::drawing {

struct Rgb {
  double r, g, b;
};
inline constexpr Rgb kInk{0.15, 0.15, 0.15};
inline constexpr Rgb kFaint{0.55, 0.55, 0.55};
inline constexpr Rgb kGrid{0.88, 0.88, 0.88};
inline constexpr Rgb kTrack{0.10, 0.30, 0.70};
inline constexpr Rgb kSignal{0.85, 0.10, 0.10};
inline constexpr Rgb kStation{0.10, 0.10, 0.10};
inline constexpr Rgb kGround{0.55, 0.40, 0.25};
inline constexpr Rgb kGroundFill{0.90, 0.84, 0.76};
inline constexpr Rgb kSpeed{0.10, 0.55, 0.25};
inline constexpr Rgb kSlowdown{0.90, 0.35, 0.10};
inline constexpr Rgb kSlowdownFill{0.99, 0.85, 0.75};
inline constexpr Rgb kSpeedPoint{0.50, 0.20, 0.60};
inline constexpr Rgb kBoard{0.04, 0.48, 0.55};
inline constexpr Rgb kSignboard{0.42, 0.31, 0.11};
inline constexpr Rgb kTunnel{0.24, 0.24, 0.24};
inline constexpr Rgb kMountain{0.62, 0.50, 0.38};
inline constexpr Rgb kCurve{0.70, 0.38, 0.10};
inline constexpr Rgb kWhite{1.0, 1.0, 1.0};

struct Box {
  double x0, y0, x1, y1;
  double width() const { return x1 - x0; }
  double height() const { return y1 - y0; }
  bool overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
  bool inside(const Box& o) const { return x0 >= o.x0 && x1 <= o.x1 && y0 >= o.y0 && y1 <= o.y1; }
};

// Texts written while a sink is attached are kept here instead of being
// drawn, to go into the SVG as text elements.
struct KeptText {
  double x, y;  // the start of the baseline
  std::string text;
  double size;
  bool bold;
  double r, g, b, alpha;
};
struct TextSink {
  std::vector<KeptText> texts;
  double size = 10.0;
  bool bold = false;
};
void attach_text_sink(cairo_t* cr, TextSink* sink);
// The kept texts as SVG text elements, in one group.
std::string svg_text_elements(const TextSink& sink);

void set(cairo_t* cr, Rgb c, double alpha = 1.0);
void font(cairo_t* cr, double size, bool bold = false);
double text_width(cairo_t* cr, const std::string& s);
// Writes `s` with its baseline at y; align 0 left, 0.5 centre, 1 right.
void text(cairo_t* cr, double x, double y, const std::string& s, double align = 0.0);
// The box `s` covers when written at (x, y), with a pixel of room.
Box text_box(cairo_t* cr, double x, double y, const std::string& s);

// A step of 1, 2 or 5 times a power of ten that cuts `range` into at most
// `count` parts.
double nice_step(double range, int count);
std::string number(double v);

void frame(cairo_t* cr, const Box& b);
// Above the panel, so that it never hides what the panel shows.
void panel_title(cairo_t* cr, const Box& b, const std::string& s);
void dot(cairo_t* cr, double x, double y, double r);

// Labels that must cover neither each other nor what is reserved.
class LabelSpace {
 public:
  bool fits(const Box& b, const Box& inside) const;
  // Writes `s` at (x, y) when it fits inside `inside`; false otherwise.
  bool place(cairo_t* cr, double x, double y, const std::string& s, const Box& inside);
  void reserve(const Box& b) { taken_.push_back(b); }

 private:
  std::vector<Box> taken_;
};

}  // namespace sc::drawing

#endif  // SC_TOOLS_DRAWING_DRAWING_KIT_H_
