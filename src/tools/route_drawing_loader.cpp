/*
 * Finds sc_draw_route by name in the separate drawing module and calls it; when the module is
 * missing, only drawing fails, with a message naming the module.
 */
#include "platform/plugin.h"
#include "tools/route_drawing.h"

namespace sc {

bool draw_route(const RouteView& view, PictureFormat format, std::string* bytes,
                std::string* err) {
  using DrawRoute = bool (*)(const RouteView*, int, std::string*, std::string*);
  auto draw = reinterpret_cast<DrawRoute>(find_plugin_symbol(kDrawingModule, "sc_draw_route"));
  if (draw == nullptr) {
    *err = "the drawing module (" + std::string(kDrawingModule) + ", cairo) is not installed";
    return false;
  }
  return draw(&view, static_cast<int>(format), bytes, err);
}

}  // namespace sc
