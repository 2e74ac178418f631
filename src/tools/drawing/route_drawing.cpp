#include "tools/drawing/route_drawing.h"

// Built into the drawing module only, where cairo is found.
#include <cairo-svg.h>
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "platform/plugin.h"
#include "tools/drawing/drawing_kit.h"
#include "tools/drawing/drawing_module.h"
#include "tools/drawing/panels.h"

namespace sc {

namespace {

using namespace drawing;

void draw_all(cairo_t* cr, const RouteView& v) {
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  set(cr, kInk);
  font(cr, 20, true);
  text(cr, kPlanBox.x0, 34, v.title);
  font(cr, 12);
  text(cr, kLegendBox.x1, 34, number(std::round(v.length / 100) / 10) + " km", 1.0);
  double km_step = nice_step(v.length / 1000, 20);
  draw_plan(cr, v);
  draw_legend(cr);
  draw_elevation(cr, v, km_step);
  draw_speed(cr, v, km_step);
  draw_line_objects(cr, v, km_step);
}

cairo_status_t append_bytes(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;
using Context = std::unique_ptr<cairo_t, decltype(&cairo_destroy)>;

bool draw_with_cairo(const RouteView& view, PictureFormat format, std::string* bytes,
                     std::string* err) {
  bytes->clear();
  Surface surface(
      format == PictureFormat::kPng
          ? cairo_image_surface_create(CAIRO_FORMAT_RGB24, kPictureWidth, kPictureHeight)
          : cairo_svg_surface_create_for_stream(append_bytes, bytes, kPictureWidth, kPictureHeight),
      cairo_surface_destroy);
  if (format == PictureFormat::kSvg) {
    cairo_svg_surface_set_document_unit(surface.get(), CAIRO_SVG_UNIT_PX);
  }
  // cairo writes an SVG's letters as shapes: the texts are kept aside and
  // go in as text elements, which a browser can search, select and scale.
  TextSink texts;
  {
    Context cr(cairo_create(surface.get()), cairo_destroy);
    if (format == PictureFormat::kSvg) attach_text_sink(cr.get(), &texts);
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
  if (format == PictureFormat::kSvg) {
    size_t end = bytes->rfind("</svg>");
    if (end == std::string::npos) {
      *err = "the SVG surface wrote no closing tag";
      return false;
    }
    bytes->insert(end, svg_text_elements(texts));
  }
  return true;
}

std::string string_of(const ScText& text) { return std::string(text.bytes, text.size); }

std::vector<Stretch> stretches_of(const ScStretch* from, size_t count) {
  std::vector<Stretch> out;
  for (size_t i = 0; i < count; ++i) out.push_back({from[i].from, from[i].to, from[i].kmh});
  return out;
}

// The module's own copy of the program's view.
RouteView view_of(const ScRouteView& v) {
  RouteView view;
  view.title = string_of(v.title);
  view.length = v.length;
  for (size_t i = 0; i < v.plan_count; ++i) {
    view.plan.push_back({v.plan[i].metre, v.plan[i].x, v.plan[i].y});
  }
  for (size_t i = 0; i < v.elevation_count; ++i) {
    view.elevation.emplace_back(v.elevation[i].metre, v.elevation[i].height);
  }
  view.line_speed = stretches_of(v.line_speed, v.line_speed_count);
  view.slowdowns = stretches_of(v.slowdowns, v.slowdowns_count);
  for (size_t i = 0; i < v.speed_points_count; ++i) {
    view.speed_points.push_back({v.speed_points[i].at, v.speed_points[i].kmh});
  }
  for (size_t i = 0; i < v.stations_count; ++i) {
    const ScStation& s = v.stations[i];
    view.stations.push_back({string_of(s.name), s.position, s.zone_start, s.zone_end});
  }
  for (size_t i = 0; i < v.objects_count; ++i) {
    const ScObject& o = v.objects[i];
    ObjectView& object = view.objects.emplace_back();
    object = {
        string_of(o.kind), static_cast<ObjectRow>(o.row), o.at, o.cell, string_of(o.label), {}};
    for (size_t j = 0; j < o.fields_count; ++j) {
      object.fields.emplace_back(string_of(o.fields[j].name), o.fields[j].value);
    }
  }
  for (size_t i = 0; i < v.mountains_count; ++i) {
    view.mountains.push_back({v.mountains[i].from, v.mountains[i].to, v.mountains[i].kind});
  }
  for (size_t i = 0; i < v.curves_count; ++i) {
    const ScCurve& c = v.curves[i];
    view.curves.push_back({c.from, c.to, c.radius, c.right != 0});
  }
  return view;
}

void send(ScByteSink sink, void* context, const std::string& bytes) {
  sink(context, bytes.data(), bytes.size());
}

}  // namespace
}  // namespace sc

// The drawing module's entry, found by name when a picture is asked for.
// Nothing thrown here may reach the program, whose run-time is another.
SC_MODULE_ENTRY int sc_draw_route(const ScRouteView* view, int format, ScByteSink picture,
                                  void* picture_context, ScByteSink error,
                                  void* error_context) noexcept {
  try {
    std::string bytes;
    std::string reason;
    if (!sc::draw_with_cairo(sc::view_of(*view), static_cast<sc::PictureFormat>(format), &bytes,
                             &reason)) {
      sc::send(error, error_context, reason);
      return 0;
    }
    sc::send(picture, picture_context, bytes);
    return 1;
  } catch (const std::exception& e) {
    sc::send(error, error_context, e.what());
  } catch (...) {
    sc::send(error, error_context, "the drawing failed");
  }
  return 0;
}
