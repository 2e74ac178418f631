// Route names and scenario codes arrive from the command line (or from file
// names) in the terminal's encoding, UTF-8; what the compiler stores and sums
// into the check codes is Windows-1252, one byte per character, like every
// other text of the scenario. The file names on disk stay as typed.
#ifndef SC_TOOLS_NAME_ENCODING_H_
#define SC_TOOLS_NAME_ENCODING_H_

#include <string>
#include <string_view>

namespace sc {

// The Windows-1252 bytes of a UTF-8 text. False, with a message that names
// the first character that has no Windows-1252 form (or the first byte that
// is not UTF-8), in `err`.
bool windows_1252_from_utf8(std::string_view utf8, std::string* out, std::string* err);

// A route name or scenario code names files: it may not be empty or hold a
// path separator ("/", or "\" where the simulator runs). `what` names it in
// the message ("route name").
bool check_file_name_part(std::string_view what, std::string_view name, std::string* err);

}  // namespace sc

#endif  // SC_TOOLS_NAME_ENCODING_H_
