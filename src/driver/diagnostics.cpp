#include "driver/diagnostics.h"

#include <ostream>

#include "model/error_catalogue.h"

namespace sc {

std::string format_diagnostic(const RecordedError& error) {
  std::string line;
  // Only an error found at a source line carries the "FILE:LINE: " prefix.
  if (!error.file.empty() && error.line > 0) {
    line += error.file + ":" + std::to_string(error.line) + ": ";
  }
  line += "error " + std::to_string(error.code);
  if (error.position) line += " at " + std::to_string(*error.position) + " m";
  const ErrorInfo* info = find_error(error.code);
  line += ": ";
  line += info ? std::string(info->text) : std::string("unknown error");
  return line;
}

void report_errors_to(CompilerState& state, std::ostream& err) {
  state.onError = [&err](const RecordedError& e) {
    err << format_diagnostic(e) << '\n' << std::flush;
  };
}

}  // namespace sc
