#include "platform/plugin.h"

#include <dlfcn.h>

#include <system_error>

#include "platform/program_dir.h"

namespace sc {

std::filesystem::path module_path(const char* module) {
  const std::filesystem::path dir = program_directory();
  std::filesystem::path beside = dir / module;  // not const, so that returning it moves it
  const std::filesystem::path installed = dir / kInstalledModuleDir / module;
  std::error_code ec;
  if (!std::filesystem::exists(beside, ec) && std::filesystem::exists(installed, ec)) {
    return installed.lexically_normal();
  }
  return beside;
}

void* find_plugin_symbol(const char* module, const char* symbol) {
  std::string path = module_path(module).string();
  // Modules stay loaded until the process ends: objects made by them may
  // live that long.
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) return nullptr;
  return dlsym(handle, symbol);
}

}  // namespace sc
