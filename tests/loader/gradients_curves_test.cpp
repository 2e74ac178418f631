#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/expand_plan.h"
#include "support/load_fixture.h"

namespace sc {
namespace {

// Cells [from, to] all hold `code`.
void expect_gradients(const CompilerState& s, int32_t from, int32_t to, int code) {
  for (int32_t i = from; i <= to; ++i) {
    ASSERT_EQ(s.cells[static_cast<size_t>(i)].gradient_code, code) << "cell " << i;
  }
}

// How much the x step grows at point m: positive while bending towards +x.
double turn(const PlanPoints& p, int32_t m) {
  double before = p.value(m - 1, kAxisX) - p.value(m - 2, kAxisX);
  return p.value(m, kAxisX) - p.value(m - 1, kAxisX) - before;
}

TEST(Gradients, BuiltInExampleAndTail) {
  LoadResult r =
      load_texts(line_source(100000, {"pendenza,  0,   0", "pendenza,  2100,   20",
                                      "pendenza,  6050,   5", "pendenza,  99150,   -22"}),
                 train_source());
  const CompilerState& s = r.state;
  ASSERT_EQ(r.run.error_code, 0);
  ASSERT_EQ(s.cell_upper, 2140);
  expect_gradients(s, 0, 41, 100);
  expect_gradients(s, 42, 120, 120);
  expect_gradients(s, 121, 1982, 105);
  expect_gradients(s, 1983, 2137, 78);
  expect_gradients(s, 2138, 2140, 0);
}

struct GradientCase {
  const char* name;
  std::vector<std::string> lines;
  std::vector<int> cells;  // gradientCode of cells 0 to 9 (route of 300 m: cellUpper 146)
};

TEST(Gradients, CursorRules) {
  const GradientCase cases[] = {
      {"position 0 writes no cell",
       {"pendenza, 0, 7"},
       {107, 107, 107, 107, 107, 107, 107, 107, 107, 107}},
      {"two lines at one position",
       {"pendenza, 100, 10", "pendenza, 200, 20", "pendenza, 200, 30"},
       {100, 100, 110, 110, 120, 130, 130, 130, 130, 130}},
      {"a position rounds half to even",
       {"pendenza, 125, 10", "pendenza, 175, 20"},
       {100, 100, 110, 110, 120, 120, 120, 120, 120, 120}},
      {"a decreasing position moves one cell",
       {"pendenza, 300, 10", "pendenza, 100, 20"},
       {100, 100, 100, 100, 100, 100, 110, 120, 120, 120}},
      {"a negative position writes no cell",
       {"pendenza, -500, 10"},
       {110, 110, 110, 110, 110, 110, 110, 110, 110, 110}},
      {"codes wrap modulo 256",
       {"pendenza, 0, -150", "pendenza, 100, 200"},
       {206, 206, 44, 44, 44, 44, 44, 44, 44, 44}},
      {"codes keep the low byte of any gradient",
       {"pendenza, 0, 2147483647", "pendenza, 100, -2147483648"},
       {99, 99, 100, 100, 100, 100, 100, 100, 100, 100}},
      {"lower case and capitals",
       {"PENDENZA, 100, -22"},
       {100, 100, 78, 78, 78, 78, 78, 78, 78, 78}},
  };
  for (const GradientCase& c : cases) {
    LoadResult r = load_texts(line_source(300, c.lines), train_source());
    ASSERT_EQ(r.run.error_code, 0) << c.name;
    std::vector<int> got;
    for (int i = 0; i < 10; ++i) got.push_back(r.state.cells[static_cast<size_t>(i)].gradient_code);
    EXPECT_EQ(got, c.cells) << c.name;
  }
}

TEST(Gradients, NothingIsWrittenBeyondTheLastCell) {
  // Route 0: cellUpper 140, the last position accepted is 6900 (cell 138);
  // every further line at it pushes the cursor one cell on, past the end.
  std::vector<std::string> lines = {"pendenza, 6900, 1"};
  for (int i = 2; i <= 8; ++i) lines.push_back("pendenza, 6900, " + std::to_string(i));
  LoadResult r = load_texts(line_source(0, lines), train_source());
  ASSERT_EQ(r.run.error_code, 0);
  ASSERT_EQ(r.state.cells.size(), 141u);
  expect_gradients(r.state, 0, 137, 100);
  expect_gradients(r.state, 138, 138, 101);
  expect_gradients(r.state, 139, 139, 102);
  expect_gradients(r.state, 140, 140, 103);
}

TEST(Gradients, WithoutThePlanGradientsStillApply) {
  LoadResult r =
      load_texts(line_source(300, {"curvad6, 0, 100", "pendenza, 100, 5"}), train_source(), 0);
  ASSERT_EQ(r.run.error_code, 0);
  EXPECT_FALSE(r.state.plan.started());
  expect_gradients(r.state, 0, 1, 100);
  expect_gradients(r.state, 2, 143, 105);
}

TEST(Curves, BuiltInFirstCurve) {
  LoadResult r = load_texts(line_source(100000, {"curvad6,  2300,  300"}), train_source());
  ASSERT_EQ(r.run.error_code, 0);
  PlanPoints p = expand_plan(r.state.plan);
  EXPECT_EQ(p.tag(0, kAxisX), PlanTag::kInt16);
  EXPECT_EQ(p.tag(1, kAxisY), PlanTag::kInt16);
  EXPECT_EQ(p.value(1, kAxisY), 1.0);
  EXPECT_EQ(p.tag(2, kAxisX), PlanTag::kDouble);
  EXPECT_EQ(p.value(2300, kAxisX), 0.0);
  EXPECT_EQ(p.value(2300, kAxisY), 2300.0);
  EXPECT_NEAR(p.value(2301, kAxisX), 0.003, 1e-12);
  EXPECT_EQ(p.value(2301, kAxisY), 2301.0);
  EXPECT_NEAR(p.value(2302, kAxisX), 0.009, 1e-12);
  EXPECT_NEAR(p.value(2302, kAxisY), 2301.999991, 1e-9);
  EXPECT_NEAR(p.value(2600, kAxisX), 126.633776, 1e-6);
  EXPECT_NEAR(p.value(2600, kAxisY), 2561.083595, 1e-6);
  // After the curve the step keeps its last direction.
  EXPECT_NEAR(p.value(2601, kAxisX) - p.value(2600, kAxisX),
              p.value(2600, kAxisX) - p.value(2599, kAxisX), 1e-12);
  // The tail runs to planUpper - 2; the last two points stay empty.
  EXPECT_EQ(p.tag(106998, kAxisY), PlanTag::kDouble);
  EXPECT_EQ(p.tag(106999, kAxisX), PlanTag::kEmpty);
  EXPECT_EQ(p.tag(106999, kAxisY), PlanTag::kEmpty);
  EXPECT_EQ(p.tag(107000, kAxisX), PlanTag::kEmpty);
  EXPECT_EQ(p.tag(107000, kAxisY), PlanTag::kEmpty);
}

TEST(Curves, ACurveStartingWhereThePreviousEndsBendsBack) {
  LoadResult r = load_texts(line_source(100000, {"curvad6,  2300,  300", "curvas6,  2600,  150"}),
                            train_source());
  ASSERT_EQ(r.run.error_code, 0);
  PlanPoints p = expand_plan(r.state.plan);
  EXPECT_NEAR(p.value(2600, kAxisX), 126.633776, 1e-6);
  EXPECT_GT(turn(p, 2600), 0.0);
  EXPECT_LT(turn(p, 2601), 0.0);
  EXPECT_LT(turn(p, 2750), 0.0);
  EXPECT_NEAR(turn(p, 2751), 0.0, 1e-12);
}

struct ClassCase {
  const char* keyword;
  double c;  // x of the first bent point, one metre after the straight
};

TEST(Curves, ClassDigitAndDirection) {
  const ClassCase cases[] = {
      {"curvad1", 0.0001}, {"curvad2", 0.0002},  {"curvad3", 0.0004},    {"curvad4", 0.001},
      {"curvad5", 0.002},  {"curvad6", 0.003},   {"curvas6", -0.003},    {"CURVAD6", 0.003},
      {"CURVAS6", -0.003}, {"curvad61", 0.0001}, {"curvad16", 0.0001},   {"curvad65", 0.002},
      {"curva7d6", 0.003}, {"curvad6s", -0.003}, {"xs curva 4", -0.001},
  };
  for (const ClassCase& c : cases) {
    LoadResult r =
        load_texts(line_source(300, {std::string(c.keyword) + ", 100, 10"}), train_source());
    ASSERT_EQ(r.run.error_code, 0) << c.keyword;
    PlanPoints p = expand_plan(r.state.plan);
    EXPECT_EQ(p.value(100, kAxisX), 0.0) << c.keyword;
    EXPECT_EQ(p.value(101, kAxisX), c.c) << c.keyword;
    EXPECT_EQ(p.value(101, kAxisY), 101.0) << c.keyword;
  }
}

TEST(Curves, LengthZeroOnlyExtendsTheStraight) {
  LoadResult r = load_texts(line_source(300, {"curvad6, 100, 0"}), train_source());
  ASSERT_EQ(r.run.error_code, 0);
  PlanPoints p = expand_plan(r.state.plan);
  for (int32_t m = 2; m <= 7298; ++m) {
    ASSERT_EQ(p.value(m, kAxisX), 0.0) << m;
    ASSERT_EQ(p.value(m, kAxisY), static_cast<double>(m)) << m;
  }
}

TEST(Curves, ALineBehindTheCursorBendsOnlyWhatIsLeft) {
  LoadResult r = load_texts(
      line_source(300, {"curvad6, 100, 10", "curvas6, 50, 70", "curvad6, 10, 20"}), train_source());
  ASSERT_EQ(r.run.error_code, 0);
  PlanPoints p = expand_plan(r.state.plan);
  EXPECT_NEAR(turn(p, 100), 0.0, 1e-12);
  EXPECT_GT(turn(p, 101), 0.0);
  EXPECT_GT(turn(p, 110), 0.0);
  EXPECT_LT(turn(p, 111), 0.0);
  EXPECT_LT(turn(p, 120), 0.0);
  for (int32_t m = 121; m <= 140; ++m) EXPECT_NEAR(turn(p, m), 0.0, 1e-12) << m;
}

TEST(Curves, NotReadWithoutThePlan) {
  LoadResult r = load_texts(line_source(300, {"curva, 100, 10"}), train_source(), 0);
  EXPECT_EQ(r.run.error_code, 0);
  EXPECT_FALSE(r.state.plan.started());
}

struct CurveErrorCase {
  const char* name;
  int32_t length;
  std::string line;
  int32_t code;
  int32_t position;  // for code 15
};

TEST(GradientsCurves, ErrorsEndTheFileOrTheLoader) {
  const CurveErrorCase cases[] = {
      {"gradient start beyond the cells", 0, "pendenza, 6901, 5", 15, 6901},
      {"no class digit", 300, "curva, 100, 10", 103, 0},
      {"class digit 0 or 7 only", 300, "curvad07, 100, 10", 103, 0},
      // Route 0: planUpper 7000, cellUpper 140, positions up to 6900.
      {"start beyond the cells", 0, "curvad6, 6901, 0", 15, 6901},
      {"end beyond the plan", 0, "curvad6, 6900, 101", 15, 6900},
      {"end beyond the plan, before the class digit", 0, "curva, 6000, 1001", 15, 6000},
      {"plan past 1000000 points", 1000000, "curvad1, 999900, 100", 103, 0},
      {"plan past 1000000 points on the straight", 1000000, "curvad1, 1000000, 5", 103, 0},
  };
  for (const CurveErrorCase& c : cases) {
    LoadResult r = load_texts(line_source(c.length, {c.line, "montagna, 0, 500, 1"}),
                              train_source({"vetture, 9"}));
    EXPECT_EQ(r.run.error_code, c.code) << c.name;
    ASSERT_EQ(r.errors.size(), 1u) << c.name;
    EXPECT_FALSE(r.line_left) << c.name;
    // The line after it is never read.
    EXPECT_EQ(r.state.cells[0].scenery_code, 0) << c.name;
    if (c.code == 15) {
      EXPECT_EQ(r.run.error_position, c.position) << c.name;
      EXPECT_EQ(r.state.cells[0].gradient_code, 100) << c.name << ": finishing runs";
      EXPECT_EQ(r.state.stations[84].position, 9) << c.name << ": the train source is read";
      EXPECT_FALSE(r.train_left) << c.name;
    } else {
      EXPECT_FALSE(r.errors[0].position.has_value()) << c.name;
      EXPECT_EQ(r.state.cells[0].gradient_code, 0) << c.name << ": no finishing";
      EXPECT_EQ(r.state.stations[84].position, 0) << c.name;
      EXPECT_TRUE(r.train_left) << c.name;
    }
  }
}

TEST(Curves, AnEndOutside32BitsIsARunTimeFailure) {
  LoadResult r = load_texts(line_source(300, {"curvad6, 100, 2147483647"}), train_source());
  EXPECT_EQ(r.run.error_code, 25);
  EXPECT_FALSE(r.line_left);
  EXPECT_FALSE(r.train_left);
}

TEST(Curves, TheLongestCurvesAccepted) {
  // Ending on the last plan point is allowed; so is bending point 999999.
  LoadResult r = load_texts(line_source(0, {"curvad6, 6900, 100"}), train_source());
  EXPECT_EQ(r.run.error_code, 0);
  EXPECT_EQ(expand_plan(r.state.plan).tag(7000, kAxisX), PlanTag::kDouble);
  r = load_texts(line_source(1000000, {"curvad1, 999899, 100"}), train_source());
  EXPECT_EQ(r.run.error_code, 0);
  PlanPoints p = expand_plan(r.state.plan);
  EXPECT_EQ(p.tag(1006998, kAxisX), PlanTag::kDouble);
  EXPECT_EQ(p.tag(1006999, kAxisX), PlanTag::kEmpty);
}

}  // namespace
}  // namespace sc
