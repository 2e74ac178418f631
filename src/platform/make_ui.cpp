#include <cstdlib>

#include "platform/plugin.h"
#include "platform/ui.h"

namespace sc {

std::unique_ptr<ProgressUi> make_ui(std::ostream& err) {
  const char* display = std::getenv("DISPLAY");
  if (display != nullptr && *display != '\0') {
    // Defined in the window module; nullptr when no window can be opened.
    using MakeWindowUi = ProgressUi* (*)(std::ostream*);
    auto make =
        reinterpret_cast<MakeWindowUi>(find_plugin_symbol(kWindowModule, "sc_make_window_ui"));
    if (make != nullptr) {
      if (ProgressUi* ui = make(&err)) return std::unique_ptr<ProgressUi>(ui);
    }
  }
  return make_terminal_ui(err);
}

}  // namespace sc
