// Which files are checked together: a line file ROUTE_linea.txt and the
// train files ROUTE_CODE-.txt beside it.
#ifndef SC_TOOLS_LSP_SCENARIO_PAIR_H_
#define SC_TOOLS_LSP_SCENARIO_PAIR_H_

#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

namespace sc::lsp {

enum class SourceRole { kLine, kTrain, kOther };

SourceRole role_of(const std::filesystem::path& file);

// A line file and its train files (none when there is none beside it yet).
struct ScenarioGroup {
  std::filesystem::path line;
  std::vector<std::filesystem::path> trains;
};

// Says whether a file is there: open in the editor or on disk.
using FileThere = std::function<bool(const std::filesystem::path&)>;

// The group `file` belongs to, or nullopt for a file that is no source. A
// train file whose line file is nowhere has a group with a line file that
// is not there.
std::optional<ScenarioGroup> group_of(const std::filesystem::path& file, const FileThere& there,
                                      const std::vector<std::filesystem::path>& open_files);

}  // namespace sc::lsp

#endif  // SC_TOOLS_LSP_SCENARIO_PAIR_H_
