#include <iostream>

#include "driver/run_built_in.h"
#include "platform/leak_hooks.h"
#include "platform/program_dir.h"
#include "platform/ui.h"
#include "tools/command_line.h"

int main(int argc, char** argv) {
  if (argc <= 1) {
    auto ui = sc::make_ui(std::cerr);
    return sc::run_built_in(*ui, sc::program_directory(), std::cerr, sc::kRunElsewhereNote);
  }
  return sc::run_command_line(argc, argv, std::cout, std::cerr);
}
