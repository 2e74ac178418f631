#include <gtest/gtest.h>

#include <cstring>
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
  const std::string x_half =
      bytes({2, 0, 0, 0, 2, 0, 0, 0, 5, 0, 0, 0, 0, 0, 0, 0, 0xF8, 0x3F, 0, 0});
  const std::string y_half =
      bytes({2, 0, 0xFE, 0xFF, 2, 0, 1, 0, 5, 0, 0, 0, 0, 0, 0, 0, 0x02, 0xC0, 0, 0});
  EXPECT_EQ(encode_plan(plan), x_half + y_half);
}

// The file layout of one element, written out the slow, obvious way.
std::string reference_element(const PlanArray& plan, int32_t m, int axis) {
  PlanTag tag = plan.tag(m, axis);
  std::string out = bytes({static_cast<int>(tag), 0});
  if (tag == PlanTag::kInt16) {
    auto v = static_cast<uint16_t>(static_cast<int16_t>(plan.value(m, axis)));
    out += bytes({v & 0xFF, v >> 8});
  }
  if (tag == PlanTag::kDouble) {
    double v = plan.value(m, axis);
    uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    for (int i = 0; i < 8; ++i) out.push_back(static_cast<char>((bits >> (8 * i)) & 0xFF));
  }
  return out;
}

TEST(PlanEncoding, StreamedPiecesMakeTheWholeFileWhateverTheMixOfTags) {
  PlanArray plan;
  plan.allocate(200000);
  for (int32_t m = 0; m < 199999; ++m) {
    // Mostly doubles, with integers and empty elements scattered among them.
    if (m % 1000 == 7) continue;
    if (m % 997 == 3) {
      plan.set_int16(m, kAxisX, static_cast<int16_t>(-m));
      plan.set_int16(m, kAxisY, static_cast<int16_t>(m));
      continue;
    }
    plan.set_double(m, kAxisX, m * 0.25);
    plan.set_double(m, kAxisY, -m * 0.5);
  }
  std::string expected;
  for (int axis : {kAxisX, kAxisY}) {
    for (int32_t m = 0; m <= plan.upper(); ++m) expected += reference_element(plan, m, axis);
  }
  std::string streamed;
  size_t pieces = 0;
  stream_plan_file(plan, [&](std::string_view piece) {
    EXPECT_LE(piece.size(), (size_t{1} << 20));
    streamed += piece;
    ++pieces;
  });
  EXPECT_GT(pieces, 3u);
  EXPECT_EQ(streamed, expected);
  EXPECT_EQ(encode_plan(plan), expected);

  PlanArray never_allocated;
  stream_plan_file(never_allocated, [&](std::string_view) { ADD_FAILURE() << "a piece"; });
  EXPECT_EQ(encode_plan(never_allocated), "");
}

}  // namespace
}  // namespace sc
