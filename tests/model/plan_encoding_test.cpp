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

// The file the pieces make, each piece at its offset; every byte once.
std::string streamed_file(const PlanArray& plan) {
  std::string out(plan_file_size(plan), '?');
  size_t written = 0;
  stream_plan_file(plan, [&](size_t offset, std::string_view piece) {
    EXPECT_LE(piece.size(), (size_t{1} << 20));
    EXPECT_LE(offset + piece.size(), out.size());
    out.replace(offset, piece.size(), piece);
    written += piece.size();
  });
  EXPECT_EQ(written, out.size());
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
  EXPECT_EQ(streamed_file(plan), expected);
  EXPECT_EQ(encode_plan(plan), expected);

  PlanArray never_allocated;
  stream_plan_file(never_allocated,
                   [](size_t, std::string_view) { ADD_FAILURE() << "a piece"; });
  EXPECT_EQ(encode_plan(never_allocated), "");
}

// The start of the line and stretches as the loader gives them: straight,
// curves either way, the same curve again right after, straight to the end.
void build_line(PlanArray& plan) {
  plan.allocate(30000);
  plan.set_int16(0, kAxisX, 0);
  plan.set_int16(0, kAxisY, 0);
  plan.set_int16(1, kAxisX, 0);
  plan.set_int16(1, kAxisY, 1);
  plan.compute(2, 2300, 0.0, false);
  plan.compute(2301, 2600, 0.003, true);
  plan.compute(2601, 2750, -0.003, true);
  plan.compute(2751, 9000, 0.0, false);
  plan.compute(9001, 10150, -0.001, true);
  plan.compute(10151, 29998, 0.0, false);
}

std::string reference_file(const PlanArray& plan) {
  std::string out;
  for (int axis : {kAxisX, kAxisY}) {
    for (int32_t m = 0; m <= plan.upper(); ++m) out += reference_element(plan, m, axis);
  }
  return out;
}

TEST(PlanEncoding, ARecipeWritesTheBytesOfItsComputedPoints) {
  PlanArray recipe;
  build_line(recipe);
  ASSERT_TRUE(recipe.is_recipe());
  // Reading the start, or past the computed metres, needs no computing.
  EXPECT_EQ(recipe.tag(1, kAxisY), PlanTag::kInt16);
  EXPECT_EQ(recipe.value(1, kAxisY), 1.0);
  EXPECT_EQ(recipe.tag(29999, kAxisX), PlanTag::kEmpty);
  EXPECT_EQ(recipe.tag(5000, kAxisX), PlanTag::kDouble);
  EXPECT_TRUE(recipe.is_recipe());
  std::string streamed = streamed_file(recipe);
  EXPECT_TRUE(recipe.is_recipe());

  // The same line computed into arrays from the start.
  PlanArray arrays;
  arrays.allocate(30000);
  arrays.set_int16(0, kAxisX, 0);
  arrays.set_int16(0, kAxisY, 0);
  arrays.set_int16(1, kAxisX, 0);
  arrays.set_int16(1, kAxisY, 1);
  arrays.values(kAxisX);
  ASSERT_FALSE(arrays.is_recipe());
  arrays.compute(2, 2300, 0.0, false);
  arrays.compute(2301, 2600, 0.003, true);
  arrays.compute(2601, 2750, -0.003, true);
  arrays.compute(2751, 9000, 0.0, false);
  arrays.compute(9001, 10150, -0.001, true);
  arrays.compute(10151, 29998, 0.0, false);
  EXPECT_EQ(arrays.value(2301, kAxisX), 0.003);
  EXPECT_EQ(arrays.value(2301, kAxisY), 2301.0);

  EXPECT_EQ(streamed, reference_file(arrays));
  EXPECT_EQ(encode_plan(recipe), streamed);
  // Reading a computed point turns the recipe into the same arrays.
  EXPECT_EQ(recipe.value(2600, kAxisX), arrays.value(2600, kAxisX));
  EXPECT_FALSE(recipe.is_recipe());
  EXPECT_EQ(encode_plan(recipe), streamed);
}

// Every piece but the last of each half ends on a 64 KiB boundary of the
// file, whichever way the plan is kept.
TEST(PlanEncoding, PiecesEndOnWholeChunksOfTheFile) {
  constexpr size_t kChunk = 64 << 10;
  PlanArray recipe;
  build_line(recipe);
  PlanArray arrays;
  build_line(arrays);
  arrays.values(kAxisX);
  for (const PlanArray* plan : {&recipe, &arrays}) {
    size_t size = plan_file_size(*plan);
    std::vector<size_t> ends;
    stream_plan_file(*plan, [&](size_t offset, std::string_view piece) {
      EXPECT_LE(piece.size(), kChunk);
      ends.push_back(offset + piece.size());
    });
    ASSERT_GT(ends.size(), 4u);
    for (size_t end : ends) {
      EXPECT_TRUE(end % kChunk == 0 || end == size / 2 || end == size) << end;
    }
  }
}

TEST(PlanEncoding, AStretchOutOfOrderComputesTheRecipeFirst) {
  PlanArray plan;
  build_line(plan);
  plan.compute(2700, 2800, 0.002, true);  // bends points already computed
  EXPECT_FALSE(plan.is_recipe());
  PlanArray same;
  build_line(same);
  same.values(kAxisY);
  same.compute(2700, 2800, 0.002, true);
  EXPECT_EQ(encode_plan(plan), encode_plan(same));
  EXPECT_EQ(encode_plan(plan), reference_file(same));
}

}  // namespace
}  // namespace sc
