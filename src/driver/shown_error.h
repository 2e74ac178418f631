// Stopping the run: a shown error, a missing cell array, a failed file.
#ifndef SC_DRIVER_SHOWN_ERROR_H_
#define SC_DRIVER_SHOWN_ERROR_H_

#include <stdexcept>
#include <string>

#include "model/error_catalogue.h"

namespace sc {

// Unwinds to the run driver, which shows the message and exits with status 1.
class RunStopped : public std::runtime_error {
 public:
  RunStopped(const std::string& message, bool shown, int number = 0)
      : std::runtime_error(message), shown_(shown), number_(number) {}
  // True for a numbered error that goes to the message box.
  bool shown() const { return shown_; }
  // The shown error's number, 0 for a stop without one.
  int number() const { return number_; }

 private:
  bool shown_;
  int number_;
};

// " Errore n. " followed by the error's number.
std::string shown_error_message(ErrorCode code);

// Shows the numbered error and ends the run: it never returns.
[[noreturn]] void stop_with_shown_error(ErrorCode code);

}  // namespace sc

#endif  // SC_DRIVER_SHOWN_ERROR_H_
