// Under the leak checker, libraries that keep caches until the process ends
// (fontconfig, under the window and the drawing) are not leaks of ours. The
// hooks must be defined in the executable itself: include this header in
// exactly one file of each program.
#ifndef SC_PLATFORM_LEAK_HOOKS_H_
#define SC_PLATFORM_LEAK_HOOKS_H_

#if defined(__SANITIZE_ADDRESS__)
#define SC_LEAK_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SC_LEAK_CHECKED 1
#endif
#endif

#ifdef SC_LEAK_CHECKED
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }
#endif

#endif  // SC_PLATFORM_LEAK_HOOKS_H_
