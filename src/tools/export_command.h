#ifndef SC_TOOLS_EXPORT_COMMAND_H_
#define SC_TOOLS_EXPORT_COMMAND_H_

#include <filesystem>
#include <iosfwd>

namespace sc {

// Writes the two built-in sources and the three documents into `dir`, with
// the bytes and names of the one-shot run. Returns the exit status.
int export_built_in(const std::filesystem::path& dir, std::ostream& err);

}  // namespace sc

#endif  // SC_TOOLS_EXPORT_COMMAND_H_
