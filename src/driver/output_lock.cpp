#include "driver/output_lock.h"

#include <ostream>

namespace sc {

DirectoryLock lock_output_directory(const std::filesystem::path& dir, std::ostream& err) {
  return DirectoryLock(dir, [&] {
    err << "scenario-compiler: another run is writing in \"" << dir.string()
        << "\"; waiting for it to end\n"
        << std::flush;
  });
}

}  // namespace sc
