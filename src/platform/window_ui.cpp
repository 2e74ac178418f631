#include <memory>
#include <ostream>

#include "platform/ui.h"

namespace sc {

// TODO(window): the real progress window.
std::unique_ptr<ProgressUi> make_window_ui(std::ostream&) { return nullptr; }

}  // namespace sc
