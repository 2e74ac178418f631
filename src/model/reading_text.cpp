#include "model/reading_text.h"

#include <cinttypes>
#include <cstdio>

namespace sc {
namespace {

// The magnitude unsigned: the most negative number has no positive twin.
uint64_t magnitude(int64_t v) {
  return v < 0 ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
}

// The thousands, `mark`, then the units in three digits: "-1.050", "89+350".
std::string split_thousands(int64_t v, char mark) {
  uint64_t m = magnitude(v);
  char text[32];
  std::snprintf(text, sizeof text, "%s%" PRIu64 "%c%03" PRIu64, v < 0 ? "-" : "", m / 1000, mark,
                m % 1000);
  return text;
}

}  // namespace

std::string clock_text(int64_t seconds) {
  uint64_t m = magnitude(seconds);
  char text[48];
  std::snprintf(text, sizeof text, "%s%02" PRIu64 ":%02" PRIu64 ":%02" PRIu64,
                seconds < 0 ? "-" : "", m / 3600, m / 60 % 60, m % 60);
  return text;
}

std::string km_text(int64_t metres) { return split_thousands(metres, '.'); }

std::string post_text(int64_t metres) { return split_thousands(metres, '+'); }

}  // namespace sc
