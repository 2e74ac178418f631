#include "tools/compile_command.h"

#include <ostream>

#include "driver/form_load.h"
#include "driver/output_names.h"
#include "driver/run_guard.h"
#include "loader/source_files.h"
#include "model/memorizza_percorso.h"
#include "platform/read_file.h"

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
  std::string train_name = request.train_file.filename().string();
  std::string prefix = names.route + "_";
  if (request.scenario) {
    names.scenario = *request.scenario;
  } else if (train_name.starts_with(prefix) && train_name.ends_with(kTrainSuffix) &&
             train_name.size() >= prefix.size() + kTrainSuffix.size()) {
    names.scenario = train_name.substr(prefix.size(),
                                       train_name.size() - prefix.size() - kTrainSuffix.size());
  } else {
    names.error = "the train file's name is not \"" + prefix + "CODE-.txt\": give --scenario";
  }
  return names;
}

bool read_source_file(const std::filesystem::path& file, std::string& bytes,
                      std::string& reason) {
  std::error_code ec;
  // A pipe or a device would block or never end: only regular files are read.
  if (std::filesystem::exists(file, ec) && !std::filesystem::is_regular_file(file, ec)) {
    reason = "\"" + file.string() + "\" is not a regular file";
    return false;
  }
  std::optional<std::string> read = read_file_bytes(file, reason);
  if (!read) return false;
  bytes = std::move(*read);
  return true;
}

int compile_sources(const CompileRequest& request, ProgressUi& ui, DiagnosticPrinter& printer) {
  std::string line_bytes;
  std::string train_bytes;
  std::string reason;
  if (!read_source_file(request.line_file, line_bytes, reason) ||
      !read_source_file(request.train_file, train_bytes, reason)) {
    printer.failure(request.command, reason);
    return kExitStopped;
  }
  ResolvedNames names = resolve_names(request);
  if (!names.error.empty()) {
    printer.failure(request.command, names.error);
    return kExitUsage;
  }
  std::filesystem::path dir = request.out_dir.value_or(request.line_file.parent_path());
  if (dir.empty()) dir = ".";
  ScenarioFiles files{dir, names.route, names.scenario};

  CompilerState state;
  state.RouteName = names.route;
  state.ScenarioCode = names.scenario;
  printer.attach(state);
  // Diagnostics name the files as the author wrote them.
  MemorySourceFiles sources(std::move(line_bytes), std::move(train_bytes),
                            request.line_file.string(), request.train_file.string());
  bool refused = false;
  int status = run_with_progress(ui, state, [&] {
    compile_scenario(state, request.no_plan ? 0 : 1, sources);
    refused = request.werror && printer.warnings() > 0;
    if (refused || !request.write) return;
    write_binary_files(state,
                       BinaryPaths{files.plan_file(), files.station_file(), files.cell_file()});
  });
  if (!refused) return status;
  printer.failure(request.command, "warnings are treated as errors (--werror): nothing written");
  return kExitWarnings;
}

}  // namespace sc
