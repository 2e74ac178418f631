// The rule that names every file of a scenario: the directory, then pieces
// built from the route name and the scenario code, joined with nothing
// between them. Names keep their blanks and hyphens exactly.
#ifndef SC_DRIVER_OUTPUT_NAMES_H_
#define SC_DRIVER_OUTPUT_NAMES_H_

#include <filesystem>
#include <string>

namespace sc {

struct ScenarioFiles {
  std::filesystem::path dir;
  std::string route_name;
  std::string scenario_code;

  std::filesystem::path line_source() const { return at(route_name + "_linea.txt"); }
  std::filesystem::path train_source() const { return at(train_stem() + "-.txt"); }
  std::filesystem::path notes() const { return at(train_stem() + "_note.txt"); }
  std::filesystem::path slowdown_order() const { return at(train_stem() + "_rallentamenti.txt"); }
  std::filesystem::path train_sheet() const { return at(train_stem() + "_scheda_treno.txt"); }
  std::filesystem::path plan_file() const { return at(route_name + "_linea.dat"); }
  std::filesystem::path station_file() const { return at(train_stem() + ".sim"); }
  std::filesystem::path cell_file() const { return at(train_stem() + ".dat"); }

 private:
  std::string train_stem() const { return route_name + "_" + scenario_code; }
  std::filesystem::path at(const std::string& name) const { return dir / name; }
};

}  // namespace sc

#endif  // SC_DRIVER_OUTPUT_NAMES_H_
