#include "tools/compile_command.h"

#include <ostream>

#include "driver/diagnostics.h"
#include "driver/form_load.h"
#include "driver/output_lock.h"
#include "driver/output_names.h"
#include "driver/run_guard.h"
#include "loader/source_files.h"
#include "model/memorizza_percorso.h"
#include "tools/command_messages.h"
#include "tools/name_encoding.h"

namespace sc {
namespace {

constexpr std::string_view kLineSuffix = "_linea.txt";
constexpr std::string_view kTrainSuffix = "-.txt";

}  // namespace

ResolvedNames resolve_names(const CompileRequest& request) {
  ResolvedNames names;
  std::string line_name = request.line_file.filename().string();
  if (request.route) {
    names.route = *request.route;
  } else if (line_name.ends_with(kLineSuffix) && line_name.size() > kLineSuffix.size()) {
    names.route = line_name.substr(0, line_name.size() - kLineSuffix.size());
  } else {
    names.error = "the line file's name does not end in \"_linea.txt\": give --route";
    return names;
  }
  if (!check_file_name_part("route name", names.route, &names.error)) return names;
  std::string train_name = request.train_file.filename().string();
  std::string prefix = names.route + "_";
  if (request.scenario) {
    names.scenario = *request.scenario;
  } else if (train_name.starts_with(prefix) && train_name.ends_with(kTrainSuffix) &&
             train_name.size() >= prefix.size() + kTrainSuffix.size()) {
    names.scenario =
        train_name.substr(prefix.size(), train_name.size() - prefix.size() - kTrainSuffix.size());
  } else {
    names.error = "the train file's name is not \"" + prefix + "CODE-.txt\": give --scenario";
    return names;
  }
  check_file_name_part("scenario code", names.scenario, &names.error);
  return names;
}

namespace {

constexpr std::string_view kCommand = "compile";

// The name as stored, in Windows-1252.
bool stored_name(std::string_view what, const std::string& typed, std::string* stored,
                 std::string* err) {
  std::string why;
  if (windows_1252_from_utf8(typed, stored, &why)) return true;
  *err = "the " + std::string(what) + " \"" + typed + "\": " + why;
  return false;
}

}  // namespace

int compile_sources(const CompileRequest& request, ProgressUi& ui, std::ostream& err) {
  ResolvedNames names = resolve_names(request);
  CompilerState state;
  if (names.error.empty() &&
      stored_name("route name", names.route, &state.RouteName, &names.error)) {
    stored_name("scenario code", names.scenario, &state.ScenarioCode, &names.error);
  }
  if (!names.error.empty()) {
    err << error_prefix(kCommand) << names.error << '\n';
    return kExitUsage;
  }
  std::filesystem::path dir = request.out_dir.value_or(request.line_file.parent_path());
  if (dir.empty()) dir = ".";
  // The files keep the names as typed; the scenario stores them in Windows-1252.
  ScenarioFiles files{dir, names.route, names.scenario};

  report_errors_to(state, err);
  return run_with_progress(
      ui, state,
      [&] {
        DirectoryLock lock = lock_output_directory(dir, err);
        DiskSourceFiles sources(request.line_file, request.train_file,
                                /*delete_after_use=*/false);
        int32_t j = request.no_plan ? 0 : 1;
        memorizza_percorso(state, j, sources,
                           BinaryPaths{files.plan_file(), files.station_file(), files.cell_file()});
      },
      error_prefix(kCommand));
}

}  // namespace sc
