#include "driver/run_guard.h"

#include "driver/exit_status.h"
#include "driver/shown_error.h"
#include "platform/atomic_file.h"

namespace sc {

int run_with_progress(ProgressUi& ui, const CompilerState& state,
                      const std::function<void()>& steps) {
  ui.show_progress();
  int status = kExitOk;
  try {
    steps();
    status = state.errorCode == 0 ? kExitOk : kExitWithErrors;
  } catch (const RunStopped& stop) {
    ui.show_message(stop.what());
    status = kExitStopped;
  } catch (const FileError& failure) {
    ui.show_message(failure.what());
    status = kExitStopped;
  }
  ui.close();
  return status;
}

}  // namespace sc
