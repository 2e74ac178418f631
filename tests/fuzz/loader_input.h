// How the loader target reads its bytes: bit 0 of the first byte asks for
// the plan, bits 1 and 2 take the line and the train source away; the bytes
// up to the next NUL are the line source, the rest the train source.
#ifndef SC_TESTS_FUZZ_LOADER_INPUT_H_
#define SC_TESTS_FUZZ_LOADER_INPUT_H_

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace sc {

struct LoaderInput {
  bool with_plan = false;
  std::optional<std::string> line;
  std::optional<std::string> train;
};

// Requires: size > 0.
LoaderInput split_loader_input(const uint8_t* data, size_t size);

// Routes longer than this are compiled this long: a 1,000 km route costs a
// hundred times the cells of a short one, and the longer ones take no path
// of their own but those the unit tests cover (the 1,000,000-point plan).
inline constexpr int32_t kFuzzRouteCap = 20000;

// Rewrites the number after the first item that holds both words of the
// route-length key when it lies above `cap` and within the longest route; a
// length the loader refuses (error 1) stays, as does a text it cannot find.
void cap_route_length(std::string& line, int32_t cap);

}  // namespace sc

#endif  // SC_TESTS_FUZZ_LOADER_INPUT_H_
