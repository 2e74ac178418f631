// What the run shows its user: the progress label while it works and a
// modal box for a shown error. A terminal and a window implementation.
#ifndef SC_PLATFORM_UI_H_
#define SC_PLATFORM_UI_H_

#include <iosfwd>
#include <memory>
#include <string>

namespace sc {

inline constexpr const char* kProgressTitle = "Form1";
inline constexpr const char* kProgressLabel = "Attendere";
inline constexpr const char* kProgramName = "scenario-compiler";

// What a stopped run is about, for a reader that wants more than the message.
struct StopDetails {
  int number = 0;    // the shown error's number; 0 for a stop without one
  std::string file;  // the file a failed file operation names, or ""
};

class ProgressUi {
 public:
  virtual ~ProgressUi() = default;
  // Shows the progress label and makes sure it is drawn before work starts.
  virtual void show_progress() = 0;
  // Shows a shown error's message; returns when the user has dismissed it
  // (at once where nobody can).
  virtual void show_message(const std::string& message) = 0;
  // The same, for the message that stops the run.
  virtual void show_stop(const std::string& message, const StopDetails& /*details*/) {
    show_message(message);
  }
  // Closes whatever is still shown.
  virtual void close() = 0;
};

// Writes the label and messages to `err`; never waits for input.
std::unique_ptr<ProgressUi> make_terminal_ui(std::ostream& err);

// A window where a display is available and the toolkit was built in;
// the terminal otherwise. Messages always reach `err` as well.
std::unique_ptr<ProgressUi> make_ui(std::ostream& err);

}  // namespace sc

#endif  // SC_PLATFORM_UI_H_
