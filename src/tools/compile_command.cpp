#include "tools/compile_command.h"

#include <ostream>

#include "driver/form_load.h"
#include "driver/output_names.h"
#include "driver/run_guard.h"
#include "loader/source_files.h"
#include "model/memorizza_percorso.h"
#include "platform/read_file.h"
#include "platform/writable_dir.h"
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

// The name as stored, in Windows-1252.
bool stored_name(std::string_view what, const std::string& typed, std::string* stored,
                 std::string* err) {
  std::string why;
  if (windows_1252_from_utf8(typed, stored, &why)) return true;
  *err = "the " + std::string(what) + " \"" + typed + "\": " + why;
  return false;
}

}  // namespace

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
  CompilerState state;
  if (names.error.empty() &&
      stored_name("route name", names.route, &state.RouteName, &names.error)) {
    stored_name("scenario code", names.scenario, &state.ScenarioCode, &names.error);
  }
  if (!names.error.empty()) {
    printer.failure(request.command, names.error);
    return kExitUsage;
  }
  std::filesystem::path dir = request.out_dir.value_or(request.line_file.parent_path());
  if (dir.empty()) dir = ".";
  // The files keep the names as typed; the scenario stores them in Windows-1252.
  ScenarioFiles files{dir, names.route, names.scenario};

  printer.attach(state);
  for (const std::string& name : request.silenced) printer.silence(name);
  // Diagnostics name the files as the author wrote them.
  MemorySourceFiles sources(std::move(line_bytes), std::move(train_bytes),
                            request.line_file.string(), request.train_file.string());
  bool refused = false;
  int status = run_with_progress(
      ui, state,
      [&] {
        compile_scenario(state, request.no_plan ? 0 : 1, sources);
        refused = request.werror && printer.warnings() > 0;
        if (refused) return;
        if (!request.write) {
          // The directory compile would write into: its failure, without writing.
          check_directory_writable(request.no_plan ? files.station_file() : files.plan_file());
          return;
        }
        write_binary_files(state,
                           BinaryPaths{files.plan_file(), files.station_file(), files.cell_file()});
      },
      printer.json() ? std::string() : error_prefix(request.command));
  if (!refused) return status;
  printer.failure(request.command, "warnings are treated as errors (--werror): nothing written");
  return kExitWarnings;
}

}  // namespace sc
