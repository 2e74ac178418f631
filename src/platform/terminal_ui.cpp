#include <ostream>

#include "platform/ui.h"

namespace sc {
namespace {

class TerminalUi : public ProgressUi {
 public:
  explicit TerminalUi(std::ostream& err) : err_(err) {}
  void show_progress() override { err_ << kProgressLabel << '\n' << std::flush; }
  void show_message(const std::string& message) override { err_ << message << '\n' << std::flush; }
  void close() override {}

 private:
  std::ostream& err_;
};

}  // namespace

std::unique_ptr<ProgressUi> make_terminal_ui(std::ostream& err) {
  return std::make_unique<TerminalUi>(err);
}

}  // namespace sc
