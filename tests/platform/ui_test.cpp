#include "platform/ui.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>

namespace sc {
namespace {

// Sets or unsets DISPLAY for one test and puts the old value back.
class ScopedDisplay {
 public:
  explicit ScopedDisplay(const char* value) {
    if (const char* old = std::getenv("DISPLAY")) old_ = old;
    if (value == nullptr) {
      unsetenv("DISPLAY");
    } else {
      setenv("DISPLAY", value, 1);
    }
  }
  ~ScopedDisplay() {
    if (old_) {
      setenv("DISPLAY", old_->c_str(), 1);
    } else {
      unsetenv("DISPLAY");
    }
  }

 private:
  std::optional<std::string> old_;
};

// Whatever make_ui picks here must behave as the terminal: everything on
// `err` and no wait (a window would block this test in its message box).
void expect_terminal_session(const char* display) {
  ScopedDisplay scoped(display);
  std::ostringstream err;
  auto ui = make_ui(err);
  ui->show_progress();
  ui->show_message(" Errore n. 1250");
  ui->close();
  EXPECT_EQ(err.str(), "Attendere\n Errore n. 1250\n");
}

TEST(Ui, TerminalPrintsLabelAndMessageLines) {
  std::ostringstream err;
  auto ui = make_terminal_ui(err);
  ui->show_progress();
  EXPECT_EQ(err.str(), "Attendere\n");
  ui->show_message(" Errore n. 1251");
  ui->close();
  EXPECT_EQ(err.str(), "Attendere\n Errore n. 1251\n");
}

TEST(Ui, WithoutDisplayTheTerminalServes) {
  expect_terminal_session(nullptr);
  expect_terminal_session("");
}

// A display that cannot be opened must not end the process.
TEST(Ui, UnreachableDisplayFallsBackToTheTerminal) { expect_terminal_session(":32761"); }

}  // namespace
}  // namespace sc
