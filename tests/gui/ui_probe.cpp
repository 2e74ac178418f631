// A run in miniature for the window test: the progress window, then a shown
// error, ended as the run driver ends it. With "--hold" it reports on stdout
// once the window is shown and waits for a line on stdin, processing no
// events meanwhile, as the run's work does.
#include <iostream>
#include <string>

#include "driver/exit_status.h"
#include "driver/shown_error.h"
#include "platform/ui.h"

int main(int argc, char** argv) {
  bool hold = argc > 1 && std::string(argv[1]) == "--hold";
  auto ui = sc::make_ui(std::cerr);
  ui->show_progress();
  if (hold) {
    std::cout << "progress shown" << std::endl;
    std::string line;
    std::getline(std::cin, line);
  }
  ui->show_message(sc::shown_error_message(sc::ErrorCode::kHeaderSlotTaken));
  ui->close();
  return sc::kExitStopped;
}
