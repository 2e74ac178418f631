#include <cstdlib>

#include "platform/ui.h"

namespace sc {

#ifdef SC_HAVE_WINDOW
// Defined in window_ui.cpp; returns nullptr when no window can be opened.
std::unique_ptr<ProgressUi> make_window_ui(std::ostream& err);
#endif

std::unique_ptr<ProgressUi> make_ui(std::ostream& err) {
#ifdef SC_HAVE_WINDOW
  const char* display = std::getenv("DISPLAY");
  if (display != nullptr && *display != '\0') {
    if (auto ui = make_window_ui(err)) return ui;
  }
#endif
  return make_terminal_ui(err);
}

}  // namespace sc
