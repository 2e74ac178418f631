// Optional parts of the program (the desktop window, the route drawing) live
// in shared modules beside the executable (in a build tree) or in the
// installed module directory, and are loaded only when used: a run without a
// display or a picture never loads the window or drawing libraries, and a
// program copied without its modules still works.
#ifndef SC_PLATFORM_PLUGIN_H_
#define SC_PLATFORM_PLUGIN_H_

namespace sc {

inline constexpr const char* kWindowModule = "scenario-compiler-window.so";
inline constexpr const char* kDrawingModule = "scenario-compiler-render.so";
// Where an installed program's modules lie, from its own (real) directory:
// PREFIX/bin/scenario-compiler finds PREFIX/lib/scenario-compiler/.
inline constexpr const char* kInstalledModuleDir = "../lib/scenario-compiler";

// The address of `symbol` in the module of that file name, beside the program
// or else in the installed module directory; nullptr when neither has the
// module or the module lacks the symbol.
void* find_plugin_symbol(const char* module, const char* symbol);

}  // namespace sc

#endif  // SC_PLATFORM_PLUGIN_H_
