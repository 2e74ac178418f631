#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/binary_files.h"

namespace sc {
namespace {

std::string bytes(const std::vector<int>& values) {
  std::string out;
  for (int v : values) out.push_back(static_cast<char>(v));
  return out;
}

TEST(PlanEncoding, EveryTagWithItsPayloadLittleEndianXHalfThenYHalf) {
  PlanArray plan;
  plan.allocate(3);
  plan.set_int16(0, kAxisX, 0);
  plan.set_int16(0, kAxisY, -2);
  plan.set_int16(1, kAxisX, 0);
  plan.set_int16(1, kAxisY, 1);
  plan.set_double(2, kAxisX, 1.5);
  plan.set_double(2, kAxisY, -2.25);
  const std::string x_half = bytes({2, 0, 0, 0, 2, 0, 0, 0, 5, 0, 0, 0, 0, 0, 0, 0, 0xF8, 0x3F,
                                    0, 0});
  const std::string y_half = bytes({2, 0, 0xFE, 0xFF, 2, 0, 1, 0, 5, 0, 0, 0, 0, 0, 0, 0, 0x02,
                                    0xC0, 0, 0});
  EXPECT_EQ(encode_plan(plan), x_half + y_half);
}

TEST(PlanEncoding, StreamedPiecesMakeTheWholeFileAndStayNearAMegabyte) {
  PlanArray plan;
  plan.allocate(200000);
  plan.set_int16(0, kAxisX, 0);
  plan.set_int16(0, kAxisY, 0);
  for (int32_t m = 1; m < 199999; ++m) {
    plan.set_double(m, kAxisX, m * 0.25);
    plan.set_double(m, kAxisY, -m * 0.5);
  }
  std::string streamed;
  size_t pieces = 0;
  stream_plan_file(plan, [&](std::string_view piece) {
    EXPECT_LE(piece.size(), (size_t{1} << 20) + 10);
    streamed += piece;
    ++pieces;
  });
  EXPECT_GT(pieces, 3u);
  EXPECT_EQ(streamed.size(), 2 * (4 + 10 * 199998 + 2 * 2u));
  EXPECT_EQ(streamed, encode_plan(plan));

  PlanArray never_allocated;
  stream_plan_file(never_allocated, [&](std::string_view) { ADD_FAILURE() << "a piece"; });
  EXPECT_EQ(encode_plan(never_allocated), "");
}

}  // namespace
}  // namespace sc
