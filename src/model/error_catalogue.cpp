#include "model/error_catalogue.h"

#include <array>
#include <string>
#include <utility>

namespace sc {
namespace {

constexpr std::array kCatalogue = {
    ErrorInfo{1, false, "route length outside 0 to 1000000 m"},
    ErrorInfo{2, false, "a kilometre-progressive start or end is not a multiple of 50"},
    ErrorInfo{3, false, "signal-repetition start is not a multiple of 50"},
    ErrorInfo{4, false, "signal-repetition end is not a multiple of 50"},
    ErrorInfo{5, false, "signal-repetition key names neither 4 nor 9 codes"},
    ErrorInfo{6, true, "signboard on an occupied cell"},
    ErrorInfo{7, true, "speed reduction on an occupied cell"},
    ErrorInfo{8, true, "station position is not a multiple of 50"},
    ErrorInfo{9, true, "station length is not a multiple of 100"},
    ErrorInfo{10, false, "station table full (stations reach the signboard records)"},
    ErrorInfo{11, true, "no room for a speed point before a signal ahead of a slowdown warning"},
    ErrorInfo{12, true, "no free cell in a look-back band before a slowdown start"},
    ErrorInfo{13, true, "no free cell for a speed point inside or after a slowdown"},
    ErrorInfo{15, true, "position beyond the end of the line"},
    ErrorInfo{16, true, "signal on an occupied cell"},
    ErrorInfo{17, true, "slowdown warning cell is occupied"},
    ErrorInfo{18, true, "slowdown start cell is occupied"},
    ErrorInfo{19, true, "slowdown end cell is occupied"},
    ErrorInfo{20, true, "a cell before the slowdown warning is occupied"},
    ErrorInfo{21, true, "speed-indicator board on an occupied cell"},
    ErrorInfo{22, true, "station zone starts less than 350 m after the previous zone"},
    ErrorInfo{24, false, "station zone ends at 100 m or less"},
    ErrorInfo{25, false, "unreadable item"},
    ErrorInfo{26, true, "more than 80 mountain lines"},
    ErrorInfo{27, true, "no signboard record left"},
    ErrorInfo{101, false, "line source file not found"},
    ErrorInfo{102, false, "no [generale] section in the line source"},
    ErrorInfo{103, false, "curve without a class digit 1 to 6, or plan longer than 1000000 m"},
    ErrorInfo{104, false, "general section without a route length"},
    ErrorInfo{1250, false, "header slot already taken before the fix-ups"},
    ErrorInfo{1251, false, "check-code slot already taken before the fix-ups"},
};

}  // namespace

const ErrorInfo* find_error(int32_t code) {
  for (const ErrorInfo& info : kCatalogue) {
    if (info.code == code) return &info;
  }
  return nullptr;
}

void record_error(CompilerState& state, int32_t code, std::optional<int32_t> position) {
  RecordedError error;
  error.code = code;
  error.position = position;
  record_error(state, std::move(error));
}

void record_error(CompilerState& state, RecordedError error) {
  state.errorCode = error.code;
  if (error.position) state.errorPosition = *error.position;
  if (state.on_error) state.on_error(error);
}

}  // namespace sc
