#include <cstdlib>
#include <ostream>

#include "platform/plugin.h"
#include "platform/ui.h"
#include "platform/window_module.h"

namespace sc {
namespace {

// The module's window, with every text on the terminal as well: the stream
// stays on this side of the module boundary.
class ModuleWindowUi : public ProgressUi {
 public:
  ModuleWindowUi(const ScWindowModule& module, void* window, std::ostream& err)
      : module_(module), window_(window), err_(err) {}
  ~ModuleWindowUi() override { module_.destroy(window_); }
  ModuleWindowUi(const ModuleWindowUi&) = delete;
  ModuleWindowUi& operator=(const ModuleWindowUi&) = delete;

  void show_progress() override {
    err_ << kProgressLabel << '\n' << std::flush;
    module_.show_progress(window_);
  }
  void show_message(const std::string& message) override {
    err_ << message << '\n' << std::flush;
    module_.show_message(window_, message.c_str());
  }
  void close() override { module_.close(window_); }

 private:
  const ScWindowModule& module_;
  void* window_;
  std::ostream& err_;
};

}  // namespace

std::unique_ptr<ProgressUi> make_ui(std::ostream& err) {
  const char* display = std::getenv("DISPLAY");
  if (display != nullptr && *display != '\0') {
    using WindowModuleEntry = const ScWindowModule* (*)();
    auto entry =
        reinterpret_cast<WindowModuleEntry>(find_plugin_symbol(kWindowModule, kWindowModuleEntry));
    const ScWindowModule* module = entry != nullptr ? entry() : nullptr;
    if (module != nullptr) {
      if (void* window = module->open()) {
        return std::make_unique<ModuleWindowUi>(*module, window, err);
      }
    }
  }
  return make_terminal_ui(err);
}

}  // namespace sc
