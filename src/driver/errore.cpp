#include "driver/errore.h"

namespace sc {

std::string shown_error_message(const std::string& number) { return " Errore n. " + number; }

void errore(const std::string& number) { throw RunStopped(shown_error_message(number), true); }

}  // namespace sc
