#include "model/check_codes.h"

#include <string>

#include "model/windows_1252.h"

namespace sc {
namespace {

// Only the first 25 characters of the work string count.
constexpr int kCountedCharacters = 25;

std::string work_string(const CompilerState& state) {
  std::string work =
      to_lower_1252(state.stations[kScenarioRecord].name + state.stations[kRouteRecord].name);
  return work + "aabbccddeeffgghhiillmmnnoo";
}

}  // namespace

int32_t name_byte_sum(const CompilerState& state) {
  std::string work = work_string(state);
  int32_t sum = 0;
  for (int i = 0; i < kCountedCharacters; ++i) sum += static_cast<unsigned char>(work[i]);
  return sum;
}

int32_t weighted_name_byte_sum(const CompilerState& state) {
  std::string work = work_string(state);
  int32_t sum = 0;
  for (int i = 0; i < kCountedCharacters; ++i) {
    sum += static_cast<unsigned char>(work[i]) * (i + 1);
  }
  return sum;
}

}  // namespace sc
