#include "model/reading_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

namespace sc {
namespace {

constexpr int64_t kLeast = std::numeric_limits<int64_t>::min();

TEST(ReadingText, TimesDistancesAndPostsAsPeopleReadThem) {
  struct Case {
    int64_t value;
    std::string clock, km, post;
  };
  const Case cases[] = {
      {0, "00:00:00", "0.000", "0+000"},
      {5, "00:00:05", "0.005", "0+005"},
      {3723, "01:02:03", "3.723", "3+723"},
      {89350, "24:49:10", "89.350", "89+350"},
      {100000, "27:46:40", "100.000", "100+000"},
      {360000, "100:00:00", "360.000", "360+000"},
      // Below zero the sign leads and the digits read as above.
      {-250, "-00:04:10", "-0.250", "-0+250"},
      {-3600, "-01:00:00", "-3.600", "-3+600"},
      {kLeast, "-2562047788015215:30:08", "-9223372036854775.808", "-9223372036854775+808"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(clock_text(c.value), c.clock) << c.value;
    EXPECT_EQ(km_text(c.value), c.km) << c.value;
    EXPECT_EQ(post_text(c.value), c.post) << c.value;
  }
}

}  // namespace
}  // namespace sc
