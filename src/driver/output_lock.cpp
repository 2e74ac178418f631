#include "driver/output_lock.h"

#include <ostream>

#include "platform/ui.h"

namespace sc {

DirectoryLock lock_output_directory(const std::filesystem::path& dir, std::ostream& err) {
  return DirectoryLock(dir, [&] {
    err << kProgramName << ": another run is writing in \"" << dir.string()
        << "\"; waiting for it to end\n"
        << std::flush;
  });
}

}  // namespace sc
