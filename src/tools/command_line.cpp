#include "tools/command_line.h"

#include <ostream>

#include "driver/form_load.h"

namespace sc {

// TODO(tools): export and compile.
int run_command_line(int, char**, std::ostream&, std::ostream& err) {
  err << "usage: scenario-compiler (no arguments)\n";
  return kExitUsage;
}

}  // namespace sc
