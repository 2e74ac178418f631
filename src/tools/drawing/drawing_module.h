// The drawing module's entry, the one symbol the program looks up in it.
// Only C types cross between the two: the module carries its own copy of the
// C++ run-time (the program has another, linked in), so the route view goes
// over as plain arrays, the picture and any failure come back through a
// callback, and nothing thrown on one side reaches the other.
#ifndef SC_TOOLS_DRAWING_MODULE_H_
#define SC_TOOLS_DRAWING_MODULE_H_

#include <cstddef>
#include <cstdint>

extern "C" {

struct ScText {
  const char* bytes;  // UTF-8, not NUL-terminated
  size_t size;
};

struct ScPlanPoint {
  int32_t metre;
  double x;
  double y;
};

struct ScStretch {
  double from;
  double to;
  int kmh;
};

struct ScSpeedMark {
  double at;
  int kmh;
};

struct ScElevation {
  double metre;
  double height;
};

struct ScStation {
  ScText name;
  double position;
  double zone_start;
  double zone_end;
};

struct ScField {
  ScText name;
  int64_t value;
};

// An object of the cells, whatever its kind.
struct ScObject {
  ScText kind;  // the kind's identifier: "speedBoard"
  int row;      // the row it is drawn on, as ObjectRow numbers it
  double at;    // metres along the route
  size_t cell;
  ScText label;
  const ScField* fields;
  size_t fields_count;
};

struct ScSpan {
  double from;
  double to;
  int kind;
};

struct ScCurve {
  double from;
  double to;
  int radius;
  int right;  // 1: a right-hand curve
};

// What the route picture shows; every array may be empty.
struct ScRouteView {
  ScText title;
  double length;
  const ScPlanPoint* plan;
  size_t plan_count;
  const ScElevation* elevation;
  size_t elevation_count;
  const ScStretch* line_speed;
  size_t line_speed_count;
  const ScStretch* slowdowns;
  size_t slowdowns_count;
  const ScSpeedMark* speed_points;
  size_t speed_points_count;
  const ScStation* stations;
  size_t stations_count;
  const ScObject* objects;
  size_t objects_count;
  const ScSpan* mountains;
  size_t mountains_count;
  const ScCurve* curves;
  size_t curves_count;
};

// Receives bytes the module made; they are valid only during the call.
typedef void (*ScByteSink)(void* context, const char* bytes, size_t size);

// Draws the view in the format (0 PNG, 1 SVG) and hands the picture's bytes
// to `picture` (in one or more calls), or the reason it failed to `error`.
// Returns 1 on success, 0 on failure.
typedef int (*ScDrawRoute)(const ScRouteView* view, int format, ScByteSink picture,
                           void* picture_context, ScByteSink error, void* error_context);

}  // extern "C"

namespace sc {
// The name of the module's ScDrawRoute function.
inline constexpr const char* kDrawRouteEntry = "sc_draw_route";
}  // namespace sc

#endif  // SC_TOOLS_DRAWING_MODULE_H_
