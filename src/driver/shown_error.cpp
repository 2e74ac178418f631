#include "driver/shown_error.h"

namespace sc {

std::string shown_error_message(ErrorCode code) {
  return " Errore n. " + std::to_string(error_number(code));
}

void stop_with_shown_error(ErrorCode code) {
  throw RunStopped(shown_error_message(code), true, error_number(code));
}

}  // namespace sc
