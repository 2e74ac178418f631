#include "fuzz/loader_input.h"

#include "loader/keywords.h"

namespace sc {
namespace {

constexpr int64_t kLongestRoute = 1000000;
constexpr uint8_t kPlanBit = 1;
constexpr uint8_t kNoLineBit = 2;
constexpr uint8_t kNoTrainBit = 4;

bool is_separator(char c) { return c == ',' || c == '\r' || c == '\n'; }

// The loader's own test of the route-length key.
bool holds_route_length_key(const std::string& item) {
  return contains_any_case(item, "percorso") && contains_any_case(item, "lunghezza");
}

// The first item after `from`: its start and one past its end.
std::pair<size_t, size_t> next_item(const std::string& text, size_t from) {
  size_t start = from;
  while (start < text.size() && (text[start] == '\r' || text[start] == '\n')) ++start;
  size_t end = start;
  while (end < text.size() && !is_separator(text[end])) ++end;
  return {start, end};
}

}  // namespace

LoaderInput split_loader_input(const uint8_t* data, size_t size) {
  LoaderInput input;
  input.with_plan = (data[0] & kPlanBit) != 0;
  std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  size_t split = bytes.find('\0');
  if ((data[0] & kNoLineBit) == 0) input.line = bytes.substr(0, split);
  if ((data[0] & kNoTrainBit) == 0) {
    input.train = split == std::string::npos ? std::string() : bytes.substr(split + 1);
  }
  return input;
}

void cap_route_length(std::string& line, int32_t cap) {
  size_t from = 0;
  while (from < line.size()) {
    auto [start, end] = next_item(line, from);
    from = end + 1;
    if (!holds_route_length_key(line.substr(start, end - start))) continue;
    auto [number_start, number_end] = next_item(line, from);
    size_t i = number_start;
    while (i < number_end && (line[i] == ' ' || line[i] == '\t')) ++i;
    if (i < number_end && line[i] == '+') ++i;
    int64_t value = 0;
    size_t digits = i;
    while (i < number_end && std::isdigit(static_cast<unsigned char>(line[i])) &&
           value <= kLongestRoute) {
      value = value * 10 + (line[i] - '0');
      ++i;
    }
    if (i == digits || value <= cap || value > kLongestRoute) return;
    line.replace(digits, i - digits, std::to_string(cap));
    return;
  }
}

}  // namespace sc
