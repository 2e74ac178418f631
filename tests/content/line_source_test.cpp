// The built-in route description: fixed lines where the route fixes them,
// and the layout, ranges and invariants of the long sections.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "content/content.h"
#include "content/table_lines.h"

namespace sc {
namespace {

constexpr int kRouteLength = 100000;
constexpr int kCellUpper = 2140;  // (100000 + 7000) / 50
constexpr int kPlanUpper = 107000;

const std::vector<std::string>& route_lines() {
  static const std::vector<std::string> lines = table_lines(line_source_table());
  return lines;
}

struct Curve {
  std::string keyword;
  int start, length;
};
struct Gradient {
  int start, value;
};
struct Mountain {
  int start, end, kind;
};

// The numbers after the keyword of a record line (every field but the first).
std::vector<int> numbers_of(const std::string& line) {
  std::vector<std::string> parts = split_commas(line);
  std::vector<int> out;
  for (size_t i = 1; i < parts.size(); ++i) {
    if (!is_padded_number(parts[i])) {
      ADD_FAILURE() << "not a number: '" << parts[i] << "' in: " << line;
      return {};
    }
    out.push_back(std::stoi(parts[i]));
  }
  return out;
}

std::string str(int n) { return std::to_string(n); }

// Each parser checks the exact layout by writing the values back.
std::vector<Curve> curves() {
  std::vector<Curve> out;
  for (size_t i = 10; i <= 192; ++i) {
    const std::string& l = route_lines()[i];
    std::string keyword = l.substr(0, l.find(','));
    std::vector<int> n = numbers_of(l);
    bool form = keyword.size() == 7 && keyword.rfind("curva", 0) == 0 &&
                (keyword[5] == 'd' || keyword[5] == 's') && keyword[6] >= '1' &&
                keyword[6] <= '6' && n.size() == 2;
    if (!form || l != keyword + ",  " + str(n[0]) + ",  " + str(n[1])) {
      ADD_FAILURE() << "line " << i << " is not a curve line: " << l;
      continue;
    }
    out.push_back({keyword, n[0], n[1]});
  }
  return out;
}

std::vector<Gradient> gradients() {
  std::vector<Gradient> out;
  for (size_t i = 194; i <= 368; ++i) {
    const std::string& l = route_lines()[i];
    std::vector<int> n = numbers_of(l);
    if (n.size() != 2 || l != "pendenza,  " + str(n[0]) + ",   " + str(n[1])) {
      ADD_FAILURE() << "line " << i << " is not a gradient line: " << l;
      continue;
    }
    out.push_back({n[0], n[1]});
  }
  return out;
}

std::vector<Mountain> mountains() {
  std::vector<Mountain> out;
  for (size_t i = 370; i <= 409; ++i) {
    const std::string& l = route_lines()[i];
    std::vector<int> n = numbers_of(l);
    if (n.size() != 3 || l != "montagna,   " + str(n[0]) + ",  " + str(n[1]) + ",  " + str(n[2])) {
      ADD_FAILURE() << "line " << i << " is not a mountain line: " << l;
      continue;
    }
    out.push_back({n[0], n[1], n[2]});
  }
  return out;
}

TEST(ContentLineSource, FixedLinesStandAtTheirIndexes) {
  const std::map<size_t, std::string> fixed = {
      {0, "[generale]"},
      {1, "lunghezza percorso,    100000"},
      {2, "progressiva chilometrica uno,    0,    100000,    1"},
      {3, "progressiva chilometrica due,    0,    0,    0"},
      {4, "progressiva chilometrica tre,    0,    0,    0"},
      {5, "sfondo uno,    80000"},
      {6, "sfondo due,    65000"},
      {7, "sfondo tre,    1"},
      {8, "ripetizione segnali 4 codici,    0    ,0"},
      {9, "[curve]"},
      {10, "curvad6,  2300,  300"},
      {11, "curvas6,  2600,  150"},
      {192, "curvad5,  97750,  150"},
      {193, "[pendenze]"},
      {194, "pendenza,  0,   0"},
      {195, "pendenza,  2100,   20"},
      {196, "pendenza,  6050,   5"},
      {368, "pendenza,  99150,   0"},
      {369, "[montagne]"},
      {370, "montagna,   4700,  4900,  1"},
      {371, "montagna,   5150,  5700,  1"},
      {409, "montagna,   68850,  68950,  12"},
      {410, "[cartelli]"},
      {411, "indicatori_vmax,  1150,  70,  75,  75,  0,  ,  ,  ,  0"},
      {412, "indicatori_vmax,  5950,  60,  60,  60,  0,  ,  ,  ,  0"},
      {413, "indicatori_vmax,  7550,  70,  75,  75,  0,  ,  ,  ,  0"},
      {414, "indicatori_vmax,  30550,  75,  80,  80,  0,  ,  ,  ,  0"},
      {415, "indicatori_vmax,  59500,  100,  105,  105,  0,  ,  ,  ,  0"},
      {416, "indicatori_vmax,  71250,  90,  95,  95,  0,  ,  ,  ,  0"},
      {417, "indicatori_vmax,  72450,  110,  115,  115,  0,  ,  ,  ,  0"},
      {418, "indicatori_vmax,  83850,  95,  100,  100,  0,  ,  ,  ,  0"},
      {419, "indicatori_vmax,  87500,  120,  140,  140,  0,  ,  ,  ,  0"},
      {420, "indicatori_vmax,  98800,  90,  95,  95,  0,  ,  ,  ,  0"},
      {421, "[indicazioni]"},
      {422, "cartello_indicatore,  4650,   (GALERIA ARTIF.  )(Mt.140 Km.95+278)"},
      {424, "cartello_indicatore,  13100,   (CULMINE  )(Km.86+857)"},
      {453, "[fine]"},
  };
  ASSERT_EQ(route_lines().size(), 454u);
  for (const auto& [index, text] : fixed) {
    EXPECT_EQ(route_lines()[index], text) << "index " << index;
  }
}

TEST(ContentLineSource, TellingRowsArePresent) {
  const auto& l = route_lines();
  auto index_of = [&](const std::string& text) {
    return size_t(std::find(l.begin(), l.end(), text) - l.begin());
  };
  for (const char* row : {"curvas4,  75750,  1150", "curvad3,  88300,  400",
                          "montagna,   20050,  20400,  11", "montagna,   52750,  53500,  1"}) {
    EXPECT_LT(index_of(row), l.size()) << row;
  }
  size_t summit = index_of("pendenza,  13150,   0");
  ASSERT_LT(summit + 1, l.size());
  EXPECT_EQ(l[summit + 1], "pendenza,  13300,   -18");
  size_t span = index_of("montagna,   34900,  34950,  2");
  ASSERT_LT(span + 1, l.size());
  EXPECT_EQ(l[span + 1], "montagna,   35000,  35150,  1");
  // The single-cell span; its kind is free.
  EXPECT_TRUE(std::any_of(l.begin() + 370, l.begin() + 410, [](const std::string& s) {
    return s.rfind("montagna,   26500,  26550,  ", 0) == 0;
  }));
}

TEST(ContentLineSource, CurvesKeepCountsRangesAndOrder) {
  std::vector<Curve> c = curves();
  ASSERT_EQ(c.size(), 183u);
  std::map<std::string, int> counts;
  for (const Curve& x : c) ++counts[x.keyword];
  EXPECT_EQ(counts, (std::map<std::string, int>{{"curvad6", 55},
                                                {"curvas6", 50},
                                                {"curvad5", 25},
                                                {"curvas5", 25},
                                                {"curvad4", 10},
                                                {"curvas4", 13},
                                                {"curvad3", 3},
                                                {"curvas3", 2}}));
  int end = 0, longest = 0, shortest = 1 << 30;
  for (const Curve& x : c) {
    EXPECT_GE(x.start, end) << "overlaps the curve before: " << x.start;
    EXPECT_EQ(x.start % 50, 0) << x.start;
    EXPECT_EQ(x.length % 50, 0) << x.start;
    EXPECT_GE(x.start, 2300);
    EXPECT_LE(x.start, 97750);
    EXPECT_LE(x.start + x.length, kPlanUpper);
    end = x.start + x.length;
    longest = std::max(longest, x.length);
    shortest = std::min(shortest, x.length);
  }
  EXPECT_EQ(shortest, 50);
  EXPECT_EQ(longest, 1150);
  EXPECT_EQ(std::count_if(c.begin(), c.end(), [](const Curve& x) { return x.length == 1150; }), 1);
}

double height_change(const std::vector<Gradient>& g, size_t upto) {
  double h = 0;
  for (size_t i = 0; i < upto; ++i) {
    int next = i + 1 < g.size() ? g[i + 1].start : kRouteLength;
    h += g[i].value * (next - g[i].start) / 1000.0;
  }
  return h;
}

TEST(ContentLineSource, GradientsKeepRangesLevelsAndSteepestPositions) {
  std::vector<Gradient> g = gradients();
  ASSERT_EQ(g.size(), 175u);
  int level = 0, shortest = 1 << 30, longest = 0;
  std::vector<int> up22, down22;
  for (size_t i = 0; i < g.size(); ++i) {
    int next = i + 1 < g.size() ? g[i + 1].start : kRouteLength;
    EXPECT_LT(g[i].start, next) << "starts must ascend strictly";
    EXPECT_EQ(g[i].start % 50, 0);
    EXPECT_GE(g[i].value, -22);
    EXPECT_LE(g[i].value, 22);
    shortest = std::min(shortest, next - g[i].start);
    longest = std::max(longest, next - g[i].start);
    if (g[i].value == 0) ++level;
    if (g[i].value == 22) up22.push_back(g[i].start);
    if (g[i].value == -22) down22.push_back(g[i].start);
  }
  EXPECT_EQ(shortest, 50);
  EXPECT_EQ(longest, 4250);
  EXPECT_EQ(level, 28);
  EXPECT_EQ(up22, (std::vector<int>{8500, 9150, 9900}));
  EXPECT_EQ(down22, (std::vector<int>{21200, 22050, 22500, 22900, 23250, 29800}));
}

TEST(ContentLineSource, ProfileClimbsToTheSummitThenFallsAbout543Metres) {
  std::vector<Gradient> g = gradients();
  ASSERT_EQ(g.size(), 175u);
  size_t summit = 0;
  double rising_after = 0, falling_after = 0;
  for (size_t i = 0; i < g.size(); ++i) {
    int next = i + 1 < g.size() ? g[i + 1].start : kRouteLength;
    if (g[i].start < 2100) {
      EXPECT_EQ(g[i].value, 0) << g[i].start;
    } else if (g[i].start < 13150) {
      EXPECT_GT(g[i].value, 0) << "the climb must rise: " << g[i].start;
    }
    if (g[i].start == 13150) summit = i;
    if (g[i].start > 13150) (g[i].value < 0 ? falling_after : rising_after) += next - g[i].start;
  }
  ASSERT_GT(summit, 0u);
  double top = height_change(g, summit);
  for (size_t i = 0; i <= g.size(); ++i) {
    EXPECT_LE(height_change(g, i), top) << "higher than the summit after line " << i;
  }
  EXPECT_GT(falling_after, (kRouteLength - 13150) / 2.0);
  EXPECT_NEAR(height_change(g, g.size()), -543.0, 0.5);
}

TEST(ContentLineSource, MountainSpansKeepCountsRangesAndOrder) {
  std::vector<Mountain> m = mountains();
  ASSERT_EQ(m.size(), 40u);
  std::map<int, int> kinds;
  for (const Mountain& x : m) ++kinds[x.kind];
  EXPECT_EQ(kinds, (std::map<int, int>{{1, 24}, {2, 5}, {11, 8}, {12, 3}}));
  int end = 0;
  for (const Mountain& x : m) {
    EXPECT_GE(x.start, end) << x.start;
    EXPECT_EQ(x.start % 50, 0);
    EXPECT_EQ(x.end % 50, 0);
    EXPECT_GE(x.end - x.start, 50) << x.start;
    EXPECT_LE(x.end - x.start, 750) << x.start;
    EXPECT_LE(x.end / 50 - 1, kCellUpper);
    if (x.end - x.start == 750) {
      EXPECT_EQ(x.start, 52750) << "the longest span is unique";
    }
    end = x.end;
  }
  EXPECT_EQ(m.front().start, 4700);
  EXPECT_EQ(m.back().end, 68950);
  auto first11 = std::find_if(m.begin(), m.end(), [](const Mountain& x) { return x.kind == 11; });
  EXPECT_EQ(first11->start, 20050);
  EXPECT_EQ(m.back().kind, 12);
}

struct Signboard {
  int position;
  size_t width;
  std::string first;
  std::string last;
};

const Signboard kSignboards[] = {
    {4650, 16, "GALERIA ARTIF.", "Mt.140 Km.95+278"},
    {5100, 16, "GALLERIA DI", "Mt.517 Km.94+849"},
    {13100, 9, "CULMINE", "Km.86+857"},
    {20000, 16, "GALLERIA ARTIF.", "Mt.340 Km.79+974"},
    {20700, 16, "GALLERIA ARTIF.", "Mt.243 Km.79+250"},
    {26450, 15, "GALLERI ARTIF.", "Mt.38 Km.73+508"},
    {32350, 16, "GALLERIA", "Mt.659 Km.67+584"},
    {33600, 16, "GALLERIAC ARTIF.", "Mt.137 Km.66+356"},
    {34750, 15, "VIADOTTO FERRO", "Mt.74 Km.65+228"},
    {34850, 15, "GALLERIA", "Mt.66 Km.65+101"},
    {34950, 16, "GALLERIA", "Mt.135 Km.65+012"},
    {35150, 16, "GALLERIA", "Mt.207 Km.64+808"},
    {35600, 16,
     "GALLERIA 2"
     "\xB0",
     "Mt.365 Km.64+357"},
    {36050, 16, "VIADOTTO FERRO", "Mt.142 Km.63+920"},
    {36200, 16,
     "GALLERIA 1"
     "\xB0",
     "Mt.346 Km.63+766"},
    {36600, 15,
     "GALLERIA 2"
     "\xB0",
     "Mt.55 Km.63+354"},
    {36850, 15,
     "GALLERIA 1"
     "\xB0",
     "Mt.53 Km.63+317"},
    {37200, 15, "VIADOTTO", "Mt.98 Km.62+800"},
    {37750, 15, "GALLERIA", "Mt.63 Km.62+213"},
    {38400, 15, "GALLERIA", "Mt.74 Km.61+574"},
    {38750, 15, "GALLERIA ARTIF.", "Mt.89 Km.61+208"},
    {38900, 16, "PONTE IN FERRO", "Mt.172 Km.61+072"},
    {40200, 16, "VIADOTTO", "Mt.120 Km.59+764"},
    {40450, 14, "VIADOTTO", "Mt72 Km.59+523"},
    {40550, 15, "GALLERIA ARTIF.", "Mt.80 Km.59+403"},
    {40700, 16, "GALLERIA", "Mt.101 Km.59+241"},
    {41200, 16, "GALLERIA DI", "Mt.212 Km.58+765"},
    {41500, 15, "VIADOTTO", "Mt.60 Km.58+495"},
    {42000, 16,
     "GALLERIA 3"
     "\xB0",
     "Mt.137 Km.57+927"},
    {42850, 15,
     "GALLERIA 2"
     "\xB0",
     "Mt.72 Km.57+115"},
    {43000, 16, "PONTE IN FERRO", "Mt.155 Km.56+974"},
};

// The fields of a board text "(...)(...)"; false if anything stands outside the brackets.
bool bracket_fields(const std::string& text, std::vector<std::string>* fields) {
  size_t at = 0;
  while (at < text.size()) {
    size_t close = text.find(')', at);
    if (text[at] != '(' || close == std::string::npos) return false;
    std::string f = text.substr(at + 1, close - at - 1);
    if (f.find('(') != std::string::npos) return false;
    fields->push_back(f);
    at = close + 1;
  }
  return !fields->empty();
}

TEST(ContentLineSource, SignboardsHaveTheirPositionsWidthsAndBracketFields) {
  for (size_t i = 0; i < std::size(kSignboards); ++i) {
    const Signboard& s = kSignboards[i];
    const std::string& line = route_lines()[422 + i];
    SCOPED_TRACE(line);
    std::string head = "cartello_indicatore,  " + std::to_string(s.position) + ",   ";
    ASSERT_EQ(line.rfind(head, 0), 0u);
    std::vector<std::string> fields;
    ASSERT_TRUE(bracket_fields(line.substr(head.size()), &fields));
    bool named = s.position != 4650 && s.position != 13100;
    ASSERT_EQ(fields.size(), named ? 3u : 2u);
    for (const std::string& f : fields) EXPECT_EQ(f.size(), s.width);
    EXPECT_EQ(trim(fields.front()), s.first);
    EXPECT_EQ(fields.front().substr(0, 1), s.first.substr(0, 1)) << "left-aligned";
    EXPECT_EQ(fields.back(), s.last);
    if (named) {
      EXPECT_TRUE(is_capital_name(trim(fields[1]), "' .")) << fields[1];
      EXPECT_NE(fields[1][0], ' ') << "left-aligned";
    }
  }
}

TEST(ContentLineSource, BoardsAndSignboardsTakeDistinctCellsInsideTheArray) {
  std::set<int> cells;
  for (size_t i = 411; i <= 452; ++i) {
    if (i == 421) continue;
    std::vector<std::string> parts = split_commas(route_lines()[i]);
    ASSERT_GE(parts.size(), 2u);
    ASSERT_TRUE(is_padded_number(parts[1])) << route_lines()[i];
    int p = std::stoi(parts[1]);
    EXPECT_EQ(p % 50, 0);
    EXPECT_LE((p + 100) / 50.0, kCellUpper) << p;
    cells.insert(p / 50 + 1);
  }
  EXPECT_EQ(cells.size(), 41u);
}

}  // namespace
}  // namespace sc
