#ifndef SC_PLATFORM_TERMINAL_H_
#define SC_PLATFORM_TERMINAL_H_

namespace sc {

// True when standard error is a terminal someone may be watching.
bool stderr_is_terminal();

}  // namespace sc

#endif  // SC_PLATFORM_TERMINAL_H_
