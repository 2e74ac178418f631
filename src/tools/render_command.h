#ifndef SC_TOOLS_RENDER_COMMAND_H_
#define SC_TOOLS_RENDER_COMMAND_H_

#include <filesystem>
#include <iosfwd>
#include <vector>

namespace sc {

struct RenderRequest {
  // A cell file, and optionally a station file and a plan file, in any order.
  std::vector<std::filesystem::path> files;
  std::filesystem::path out;  // ends in .png or .svg
};

// Draws the route's plan and profiles into one picture. Returns the exit
// status; complaints go to `err`.
int render_files(const RenderRequest& request, std::ostream& err);

}  // namespace sc

#endif  // SC_TOOLS_RENDER_COMMAND_H_
