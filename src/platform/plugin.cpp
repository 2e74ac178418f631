#include "platform/plugin.h"

#include <dlfcn.h>

#include "platform/program_dir.h"

namespace sc {

void* find_plugin_symbol(const char* module, const char* symbol) {
  const std::filesystem::path dir = program_directory();
  // Beside the program in a build tree; in the module directory once installed.
  for (const std::filesystem::path& path :
       {dir / module, dir / kInstalledModuleDir / module}) {
    // Modules stay loaded until the process ends: objects made by them may
    // live that long.
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle != nullptr) return dlsym(handle, symbol);
  }
  return nullptr;
}

}  // namespace sc
