#include "support/route_names.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace sc {
namespace {

constexpr const char* kPrefixes[] = {"", "", "", "SAN ", "MONTE ", "PONTE ", "VILLA "};
constexpr const char* kSyllables[] = {"BRA", "CA", "DI", "FI", "GA", "LE", "LU", "MA", "NO",
                                      "PA",  "RI", "SA", "TO", "VE", "ZA", "RO", "LI", "NE"};
constexpr const char* kStationSuffixes[] = {"", "", "", "", " SCALO", " BORGO", " ALTA"};
constexpr const char* kStructures[] = {"GALLERIA",       "GALLERIA ARTIF.", "VIADOTTO",
                                       "PONTE IN FERRO", "VIADOTTO FERRO",  "GALLERIA DI"};

template <size_t N>
const char* pick(SeededRandom& rnd, const char* const (&list)[N]) {
  return list[rnd.index(N)];
}

std::string padded(const std::string& field, size_t width) {
  return "(" + field + std::string(width - field.size(), ' ') + ")";
}

}  // namespace

std::string place_name(SeededRandom& rnd) {
  std::string name = pick(rnd, kPrefixes);
  int32_t syllables = rnd.between(2, 3);
  for (int32_t i = 0; i < syllables; ++i) name += pick(rnd, kSyllables);
  return name;
}

std::string station_name(SeededRandom& rnd) {
  return place_name(rnd) + pick(rnd, kStationSuffixes);
}

std::string signboard_text(SeededRandom& rnd, int32_t post) {
  std::vector<std::string> fields{pick(rnd, kStructures)};
  // One board in ten, like the built-in route's summit and short tunnel, has no name.
  if (!rnd.chance(10)) fields.push_back(place_name(rnd));
  int32_t metres = rnd.between(30, 700);
  int32_t km = std::max(post, 0);
  char last[40];
  std::snprintf(last, sizeof last, "Mt.%d Km.%d+%03d", metres, km / 1000, km % 1000);
  fields.emplace_back(last);
  size_t width = 0;
  for (const std::string& f : fields) width = std::max(width, f.size());
  std::string text;
  for (const std::string& f : fields) text += padded(f, width);
  return text;
}

}  // namespace sc
