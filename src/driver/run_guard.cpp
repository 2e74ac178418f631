#include "driver/run_guard.h"

#include "driver/exit_status.h"
#include "driver/shown_error.h"
#include "platform/atomic_file.h"

namespace sc {

int run_with_progress(ProgressUi& ui, const CompileRun& run, const std::function<void()>& steps,
                      const std::string& file_failure_prefix) {
  ui.show_progress();
  int status = kExitOk;
  try {
    steps();
    status = run.error_code == 0 ? kExitOk : kExitWithErrors;
  } catch (const RunStopped& stop) {
    ui.show_stop(stop.what(), StopDetails{stop.number(), ""});
    status = kExitStopped;
  } catch (const FileError& failure) {
    ui.show_stop(file_failure_prefix + failure.what(), StopDetails{0, failure.path().string()});
    status = kExitStopped;
  }
  ui.close();
  return status;
}

}  // namespace sc
