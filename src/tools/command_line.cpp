#include "tools/command_line.h"

#include <CLI/CLI.hpp>
#include <ostream>

#include "driver/form_load.h"
#include "tools/compile_command.h"
#include "tools/export_command.h"

namespace sc {
namespace {

constexpr const char* kVersion = "scenario-compiler 1.0.0";

struct Commands {
  CLI::App* export_cmd = nullptr;
  CLI::App* compile_cmd = nullptr;
  std::string export_dir;
  CompileRequest compile;
  std::string route;
  std::string scenario;
  std::string out_dir;
};

void define_commands(CLI::App& app, Commands& c) {
  app.set_version_flag("--version", kVersion);
  app.require_subcommand(1);
  c.export_cmd = app.add_subcommand(
      "export", "Write the built-in line and train sources and the three driver documents");
  c.export_cmd->add_option("DIR", c.export_dir, "Directory to write into")->required();

  c.compile_cmd = app.add_subcommand("compile", "Compile a line source and a train source");
  c.compile_cmd->add_option("LINE_FILE", c.compile.line_file, "Line source (NAME_linea.txt)")
      ->required();
  c.compile_cmd->add_option("TRAIN_FILE", c.compile.train_file, "Train source (NAME_CODE-.txt)")
      ->required();
  c.compile_cmd->add_option("--route", c.route, "Route name (default: from LINE_FILE)");
  c.compile_cmd->add_option("--scenario", c.scenario, "Scenario code (default: from TRAIN_FILE)");
  c.compile_cmd->add_option("--out", c.out_dir, "Output directory (default: LINE_FILE's folder)");
  c.compile_cmd->add_flag("--no-plan", c.compile.no_plan, "Compile without the track plan");
}

int run_compile(Commands& c, const CLI::App& compile_cmd, std::ostream& err) {
  if (compile_cmd.count("--route") > 0) c.compile.route = c.route;
  if (compile_cmd.count("--scenario") > 0) c.compile.scenario = c.scenario;
  if (compile_cmd.count("--out") > 0) c.compile.out_dir = c.out_dir;
  auto ui = make_ui(err);
  return compile_sources(c.compile, *ui, err);
}

}  // namespace

int run_command_line(int argc, char** argv, std::ostream& out, std::ostream& err) {
  CLI::App app("Compiles train-driving scenarios; with no arguments, writes and compiles the "
               "built-in route beside the program.",
               "scenario-compiler");
  Commands c;
  define_commands(app, c);
  try {
    app.parse(argc, argv);
  } catch (const CLI::Success& e) {
    return app.exit(e, out, err);
  } catch (const CLI::ParseError& e) {
    app.exit(e, out, err);
    return kExitUsage;
  }
  if (c.export_cmd->parsed()) return export_built_in(c.export_dir, err);
  return run_compile(c, *c.compile_cmd, err);
}

}  // namespace sc
