#include "tools/compile_command.h"

#include <ostream>

#include "driver/compile.h"
#include "driver/exit_status.h"
#include "driver/output_names.h"
#include "loader/source_files.h"

namespace sc {
namespace {

constexpr std::string_view kLineSuffix = "_linea.txt";
constexpr std::string_view kTrainSuffix = "-.txt";

}  // namespace

bool resolve_names(const CompileRequest& request, ResolvedNames* names, std::string* err) {
  std::string line_name = request.line_file.filename().string();
  if (request.route) {
    names->route = *request.route;
  } else if (line_name.ends_with(kLineSuffix) && line_name.size() > kLineSuffix.size()) {
    names->route = line_name.substr(0, line_name.size() - kLineSuffix.size());
  } else {
    *err = "the line file's name does not end in \"_linea.txt\": give --route";
    return false;
  }
  std::string train_name = request.train_file.filename().string();
  std::string prefix = names->route + "_";
  if (request.scenario) {
    names->scenario = *request.scenario;
  } else if (train_name.starts_with(prefix) && train_name.ends_with(kTrainSuffix) &&
             train_name.size() >= prefix.size() + kTrainSuffix.size()) {
    names->scenario = train_name.substr(prefix.size(),
                                        train_name.size() - prefix.size() - kTrainSuffix.size());
  } else {
    *err = "the train file's name is not \"" + prefix + "CODE-.txt\": give --scenario";
    return false;
  }
  return true;
}

int compile_sources(const CompileRequest& request, ProgressUi& ui, std::ostream& err) {
  ResolvedNames names;
  std::string error;
  if (!resolve_names(request, &names, &error)) {
    err << "compile: " << error << '\n';
    return kExitUsage;
  }
  std::filesystem::path dir = request.out_dir.value_or(request.line_file.parent_path());
  if (dir.empty()) dir = ".";
  ScenarioFiles files{dir, names.route, names.scenario};
  DiskSourceFiles sources(request.line_file, request.train_file, /*delete_after_use=*/false);
  return compile_and_write(files, sources, /*with_plan=*/!request.no_plan, ui, err);
}

}  // namespace sc
