#include "tools/render_command.h"

#include <ostream>

namespace sc {
int render_files(const RenderRequest&, std::ostream& err) {
  err << "render: TODO\n";
  return 1;
}
}  // namespace sc
