#include "tools/page/route_sources.h"

#include <exception>

#include "driver/compile.h"
#include "driver/diagnostics.h"
#include "driver/output_names.h"
#include "loader/source_files.h"
#include "tools/commands/compile_command.h"

namespace sc {

std::optional<std::pair<std::filesystem::path, std::filesystem::path>> sources_beside(
    const std::filesystem::path& cell_file) {
  std::optional<ScenarioFiles> scenario = scenario_of_cell_file(cell_file);
  if (!scenario) return std::nullopt;
  std::filesystem::path line = scenario->line_source();
  std::filesystem::path train = scenario->train_source();
  std::error_code ec;
  if (!std::filesystem::is_regular_file(line, ec) || !std::filesystem::is_regular_file(train, ec)) {
    return std::nullopt;
  }
  return std::make_pair(line, train);
}

bool read_route_sources(const std::filesystem::path& line_file,
                        const std::filesystem::path& train_file, const std::string& route_name,
                        const std::string& scenario_code, RouteSources* out, std::string* err) {
  std::string line_bytes;
  std::string train_bytes;
  if (!read_source_file(line_file, &line_bytes, err) ||
      !read_source_file(train_file, &train_bytes, err)) {
    return false;
  }
  out->line_file = line_file;
  out->train_file = train_file;
  CompilerState state;
  state.route_name = route_name;
  state.scenario_code = scenario_code;
  compile_route_sources(std::move(line_bytes), std::move(train_bytes), &state, out);
  return true;
}

std::optional<std::string> compile_route_sources(std::string line_bytes, std::string train_bytes,
                                                 CompilerState* state, RouteSources* out) {
  CompileRun run;
  run.on_record = [out](const LoadedRecord& r) { out->records.push_back(r); };
  run.on_error = [out](const RecordedError& e) {
    out->diagnostics.push_back(
        {"error", "E" + std::to_string(e.code), e, error_text(e), e.position});
  };
  run.on_warning = [out](const Warning& w) {
    out->diagnostics.push_back({"warning", "-W" + w.name, w, w.text, std::nullopt});
  };
  MemorySourceFiles sources(std::move(line_bytes), std::move(train_bytes), out->line_file.string(),
                            out->train_file.string());
  try {
    compile_scenario(*state, run, true, sources);
  } catch (const std::exception& stopped) {
    // The compile stopped; what it said so far stays in the list.
    out->diagnostics.push_back({"error", "", SourceSpot{}, stopped.what(), std::nullopt});
    return std::string(stopped.what());
  }
  return std::nullopt;
}

}  // namespace sc
