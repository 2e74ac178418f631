// The window module's entry, the one symbol the program looks up in it: a
// table of plain C functions. Only C types cross between the two: the module
// carries its own copy of the C++ run-time (the program has another, linked
// in), so no string, stream, exception or object made by one is handed to
// the other, and each frees what it made.
#ifndef SC_PLATFORM_WINDOW_MODULE_H_
#define SC_PLATFORM_WINDOW_MODULE_H_

extern "C" {

struct ScWindowModule {
  // A progress window on the display, or null when none can be opened.
  void* (*open)();
  // Shows the label "Attendere" and returns once it is drawn.
  void (*show_progress)(void* window);
  // Shows the NUL-terminated message in a modal box; returns once it is
  // dismissed.
  void (*show_message)(void* window, const char* message);
  // Closes whatever is shown; the window may show its label again.
  void (*close)(void* window);
  // Closes the window and frees it.
  void (*destroy)(void* window);
};

}  // extern "C"

namespace sc {
// The name of the function that returns the module's table (a
// `const ScWindowModule* (*)()`).
inline constexpr const char* kWindowModuleEntry = "sc_window_module";
}  // namespace sc

#endif  // SC_PLATFORM_WINDOW_MODULE_H_
