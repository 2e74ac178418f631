#include "tools/command_line.h"

#include <CLI/CLI.hpp>
#include <map>
#include <ostream>

#include "driver/exit_status.h"
#include "tools/compile_command.h"
#include "tools/export_command.h"
#include "tools/inspect_command.h"
#include "tools/render_command.h"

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
  CLI::App* inspect_cmd = nullptr;
  CLI::App* render_cmd = nullptr;
  InspectRequest inspect;
  RenderRequest render;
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

void define_views(CLI::App& app, Commands& c) {
  const std::map<std::string, FileKind> kinds = {
      {"cells", FileKind::kCells}, {"stations", FileKind::kStations}, {"plan", FileKind::kPlan}};
  const std::map<std::string, OutputFormat> formats = {
      {"text", OutputFormat::kText}, {"csv", OutputFormat::kCsv}, {"json", OutputFormat::kJson}};
  c.inspect_cmd = app.add_subcommand("inspect", "Show a compiled cell, station or plan file");
  c.inspect_cmd->add_option("FILE", c.inspect.file, "Compiled file")->required();
  c.inspect_cmd
      ->add_option("--kind", c.inspect.kind, "cells, stations or plan (default: from FILE)")
      ->transform(CLI::CheckedTransformer(kinds));
  c.inspect_cmd->add_option("--format", c.inspect.format, "text (default), csv or json")
      ->transform(CLI::CheckedTransformer(formats));

  c.render_cmd = app.add_subcommand("render", "Draw the plan and the profiles of a compiled route");
  c.render_cmd->add_option("FILES", c.render.files, "CELLFILE [STATIONFILE] [PLANFILE]")
      ->required()
      ->expected(1, 3);
  c.render_cmd->add_option("--out", c.render.out, "Picture to write (.png or .svg)")->required();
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
  define_views(app, c);
  try {
    app.parse(argc, argv);
  } catch (const CLI::Success& e) {
    return app.exit(e, out, err);
  } catch (const CLI::ParseError& e) {
    app.exit(e, out, err);
    return kExitUsage;
  }
  if (c.export_cmd->parsed()) return export_built_in(c.export_dir, err);
  if (c.inspect_cmd->parsed()) return inspect_file(c.inspect, out, err);
  if (c.render_cmd->parsed()) return render_files(c.render, err);
  return run_compile(c, *c.compile_cmd, err);
}

}  // namespace sc
