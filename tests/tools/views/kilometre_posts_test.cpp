// Kilometre posts from the three segments as the loader orders and adjusts
// them: the post the author wrote at each segment's start, falling from there.
#include "tools/views/kilometre_posts.h"

#include <gtest/gtest.h>

#include "model/record_layout.h"

namespace sc {
namespace {

StationTable table(ProgressiveData tre, ProgressiveData due, ProgressiveData uno) {
  StationTable t{};
  pack(t[kProgressiveTreRecord], tre);
  pack(t[kProgressiveDueRecord], due);
  pack(t[kProgressiveUnoRecord], uno);
  return t;
}

TEST(KilometrePosts, ThePostsFallFromEachSegmentsPost) {
  struct Case {
    const char* what;
    StationTable stations;
    double metre;
    std::optional<int64_t> post;
  };
  const Case cases[] = {
      // Stored as the loader leaves the built-in data: 100 m added.
      {"built-in start", table({0, 100100, 1}, {}, {}), 0, 100000},
      {"built-in slowdown", table({0, 100100, 1}, {}, {}), 10650, 89350},
      {"built-in end", table({0, 100100, 1}, {}, {}), 100000, 0},
      {"flag 0: post as stored", table({0, 20000, 0}, {}, {}), 3000, 17000},
      {"before the only segment", table({5000, 52000, 0}, {}, {}), 4950, std::nullopt},
      {"second segment restarts", table({30000, 40000, 0}, {0, 52000, 0}, {}), 30050, 39950},
      {"first segment up to it", table({30000, 40000, 0}, {0, 52000, 0}, {}), 29950, 22050},
      // A flag of 1 on a segment not in use leaves 0+100 stored: no posts.
      {"adjusted but unused", table({0, 100, 1}, {}, {}), 0, std::nullopt},
      {"past zero", table({0, 1000, 0}, {}, {}), 1250, -250},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(post_at(post_segments(c.stations), c.metre), c.post) << c.what;
  }
}

}  // namespace
}  // namespace sc
