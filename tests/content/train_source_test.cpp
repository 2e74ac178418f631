// The built-in train run: sections, the fixed-width record layout and the
// values of every record.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>
#include <vector>

#include "content/content.h"
#include "content/table_lines.h"

namespace sc {
namespace {

// Caches the source lines on first call for all the tests below.
const std::vector<std::string>& train_lines() {
  static const std::vector<std::string> lines = table_lines(train_source_table());
  return lines;
}

// The numbers of a record line, checked against the field widths: each
// right-aligned in its field, fields joined by bare commas.
std::vector<int> fields(const std::string& line, const std::string& keyword,
                        const std::vector<size_t>& widths) {
  // split_commas keeps empty pieces. parts[0] is the keyword, and any pieces beyond the widths,
  // such as a name, are ignored here.
  std::vector<std::string> parts = split_commas(line);
  std::vector<int> out;
  // On a mismatch the function records a failure and returns an empty vector, so the caller's
  // value comparison also fails.
  if (parts.size() < widths.size() + 1 || parts[0] != keyword) {
    ADD_FAILURE() << "not a " << keyword << " line: " << line;
    return out;
  }
  for (size_t i = 0; i < widths.size(); ++i) {
    const std::string& f = parts[i + 1];
    // The width counts the padding. In "velocita,       0,    70" the first field, "       0", is
    // 8 wide.
    EXPECT_EQ(f.size(), widths[i]) << "field " << i + 1 << " of: " << line;
    // is_padded_number accepts blanks, an optional minus and digits, so a trailing blank fails.
    // std::stoi skips the leading blanks.
    if (is_padded_number(f)) {
      out.push_back(std::stoi(f));
    } else {
      // A non-numeric field is not pushed, so the returned vector comes out shorter than widths.
      ADD_FAILURE() << "field " << i + 1 << " is not a number: " << line;
    }
  }
  return out;
}

TEST(ContentTrainSource, FixedLinesStandAtTheirIndexes) {
  const std::map<size_t, std::string> fixed = {
      {0, "[generale]"},
      {1, "numero vetture,    13"},
      {2, "percentuale massa frenata,    60"},
      {3, "sabbia,    150"},
      {4, "orologio,    14              53            30 "},
      {5, "[aderenze]"},
      {6, "aderenza,   0,    100"},
      {7, "[vel_limite]"},
      {8, "velocita,       0,    70"},
      {30, "velocita,  100150,    90"},
      {31, "[stazioni]"},
      {32,
       "stazione,       0,  8,  500,  1, 0, 0,  4,1,0,  2,1,1,    1,  14,55, 0, "
       "BRENTAVO RUDUZO"},
      {58, "stazione,   99900,  2,  500,  1, 0, 0,  1,1,0,  2,1,1,    1,  17,25, 0, SELMO"},
      {59, "[rallentamenti]"},
      {60, "rallentamento,   10650,    30,  300, 1,  0,  0"},
      {61, "rallentamento,   22350,    65,   50, 1,  0,  0"},
      {62, "rallentamento,   23400,    30,  800, 1,  0,  0"},
      {63, "rallentamento,   42750,    65,  350, 1,  0,  0"},
      {64, "rallentamento,   60650,    75,  400, 0,  0,  0"},
      {65, "[segnali]"},
      {66, "segnale,    4500,   1, 3, 4,  0, 0,    0,  0,0,0, 115"},
      {105, "[codici]"},
      {106, "[fine]"},
  };
  // The 107 lines include the closing "[fine]" at index 106.
  ASSERT_EQ(train_lines().size(), 107u);
  for (const auto& [index, text] : fixed) {
    EXPECT_EQ(train_lines()[index], text) << "index " << index;
  }
  EXPECT_EQ(train_lines()[4].size(), 46u);
}

TEST(ContentTrainSource, SpeedLimitsHaveTheirWidthsAndValues) {
  const std::vector<std::array<int, 2>> expected = {
      {0, 70},     {5950, 60},   {7550, 70},  {29900, 30},  {32600, 75},  {51250, 30},
      {52450, 75}, {53750, 30},  {55150, 75}, {59000, 30},  {60150, 100}, {70850, 30},
      {72000, 90}, {72450, 110}, {80350, 30}, {81600, 110}, {83850, 95},  {87500, 120},
      {94550, 30}, {95800, 120}, {98800, 90}, {99150, 30},  {100150, 90}};
  for (size_t i = 0; i < expected.size(); ++i) {
    const std::string& line = train_lines()[8 + i];
    std::vector<int> v = fields(line, "velocita", {8, 6});
    // Exactly two fields must follow the keyword, with nothing after them.
    EXPECT_EQ(split_commas(line).size(), 3u) << line;
    EXPECT_EQ(v, (std::vector<int>{expected[i][0], expected[i][1]}));
  }
}

TEST(ContentTrainSource, AdhesionAndSlowdownsHaveTheirWidths) {
  // The returned values are discarded, so only the widths and the numeric form are checked for
  // this line.
  fields(train_lines()[6], "aderenza", {4, 7});
  for (size_t i = 60; i <= 64; ++i) {
    fields(train_lines()[i], "rallentamento", {8, 6, 5, 2, 3, 3});
    EXPECT_EQ(split_commas(train_lines()[i]).size(), 7u);
  }
}

TEST(ContentTrainSource, StationsHaveTheirWidthsValuesAndNames) {
  const std::vector<std::array<int, 16>> expected = {
      {{0, 8, 500, 1, 0, 0, 4, 1, 0, 2, 1, 1, 1, 14, 55, 0}},
      {{6600, 12, 800, 1, 0, 0, 3, 1, 0, 2, 1, 1, 99, 15, 10, 0}},
      {{8300, 28, 500, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {{11750, 12, 600, 1, 0, 0, 4, 1, 0, 2, 1, 1, 60, 15, 18, 0}},
      {{14950, 28, 200, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {{17150, 22, 600, 0, 0, 0, 0, 0, 0, 4, 1, 1, 110, 0, 0, 0}},
      {{19150, 28, 300, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {{23850, 22, 600, 0, 0, 0, 0, 0, 0, 4, 1, 1, 105, 0, 0, 0}},
      {{27950, 28, 400, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {{30950, 12, 600, 1, 0, 0, 3, 1, 0, 2, 1, 1, 99, 15, 45, 0}},
      {{32050, 11, 500, 1, 0, 0, 5, 1, 0, 2, 1, 1, 99, 15, 50, 0}},
      {{34500, 25, 400, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {{39550, 24, 600, 0, 0, 0, 0, 0, 0, 4, 1, 1, 0, 0, 0, 0}},
      {{43900, 12, 700, 1, 0, 0, 4, 1, 0, 2, 1, 1, 99, 16, 7, 0}},
      {{48500, 25, 500, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {{52150, 12, 600, 1, 0, 0, 3, 4, 0, 2, 1, 1, 99, 16, 22, 0}},
      {{54800, 12, 600, 1, 0, 0, 4, 1, 0, 2, 1, 1, 105, 0, 0, 0}},
      {{59850, 12, 600, 1, 0, 0, 4, 1, 0, 2, 1, 1, 60, 16, 33, 0}},
      {{64250, 12, 600, 0, 0, 0, 1, 1, 0, 4, 1, 1, 0, 0, 0, 0}},
      {{71650, 12, 600, 1, 0, 0, 4, 1, 0, 2, 1, 1, 99, 16, 57, 0}},
      {{77750, 24, 600, 0, 0, 0, 0, 0, 0, 4, 1, 1, 0, 0, 0, 0}},
      {{81300, 12, 600, 1, 0, 0, 4, 1, 0, 2, 1, 1, 0, 0, 0, 0}},
      {{85350, 24, 600, 0, 0, 0, 0, 0, 0, 4, 1, 1, 0, 0, 0, 0}},
      {{87950, 28, 400, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {{90950, 26, 600, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {{95500, 11, 600, 1, 0, 0, 4, 1, 0, 2, 1, 1, 99, 17, 25, 0}},
      {{99900, 2, 500, 1, 0, 0, 1, 1, 0, 2, 1, 1, 1, 17, 25, 0}},
  };
  const std::map<size_t, std::string> given_names = {
      {0, "BRENTAVO RUDUZO"}, {1, "BRENTAVO CENTRALE"}, {2, "BRENTAVO CITTA'"}, {26, "SELMO"}};
  for (size_t i = 0; i < expected.size(); ++i) {
    const std::string& line = train_lines()[32 + i];
    SCOPED_TRACE(line);
    std::vector<int> v = fields(line, "stazione", {8, 3, 5, 3, 2, 2, 3, 1, 1, 3, 1, 1, 5, 4, 2, 2});
    EXPECT_EQ(v, std::vector<int>(expected[i].begin(), expected[i].end()));
    std::vector<std::string> parts = split_commas(line);
    // A station line splits into 18 pieces: the keyword, 16 numbers and the name.
    ASSERT_EQ(parts.size(), 18u);
    // The name piece starts with the single blank that follows its comma.
    ASSERT_EQ(parts[17].substr(0, 1), " ");
    std::string name = parts[17].substr(1);
    // Capitals, blanks, hyphens, full stops and apostrophes; no comma or quote.
    EXPECT_TRUE(is_capital_name(name, " .'-")) << name;
    EXPECT_LE(name.size(), 23u);
    if (given_names.count(i)) {
      EXPECT_EQ(name, given_names.at(i));
    }
  }
}

// The comment's remark about the last three signals does not match the code below: timed is set
// for the first two signals (4500, 5700) and the last one (99150).
TEST(ContentTrainSource, SignalsHaveTheirWidthsAndValues) {
  // position, sx, s1, s2; the last three also carry the time 115.
  const std::vector<std::array<int, 4>> expected = {
      {4500, 1, 3, 4},  {5700, 2, 2, 3},  {15350, 1, 5, 0}, {16450, 2, 3, 0}, {21800, 1, 4, 0},
      {22950, 2, 3, 0}, {26100, 1, 4, 0}, {27350, 2, 4, 0}, {28150, 2, 3, 4}, {29900, 2, 2, 3},
      {33650, 2, 3, 0}, {34700, 2, 4, 0}, {37450, 1, 4, 0}, {38650, 2, 4, 0}, {41800, 1, 3, 4},
      {43050, 2, 2, 3}, {46250, 1, 4, 0}, {47500, 2, 4, 0}, {50000, 1, 3, 0}, {51250, 2, 2, 3},
      {53750, 2, 2, 3}, {57750, 1, 5, 6}, {59000, 2, 2, 3}, {63000, 1, 4, 0}, {69650, 1, 3, 0},
      {70850, 2, 2, 3}, {75750, 1, 4, 0}, {77000, 2, 4, 0}, {79150, 1, 3, 4}, {80350, 2, 2, 3},
      {83500, 1, 5, 0}, {84700, 2, 4, 0}, {88900, 1, 4, 0}, {90200, 2, 4, 0}, {91250, 2, 4, 0},
      {93550, 1, 3, 4}, {94550, 2, 2, 3}, {97800, 1, 3, 0}, {99150, 2, 2, 3}};
  for (size_t i = 0; i < expected.size(); ++i) {
    const std::string& line = train_lines()[66 + i];
    SCOPED_TRACE(line);
    // There are ten numeric fields, and the last six must all be zero.
    std::vector<int> v = fields(line, "segnale", {8, 4, 2, 2, 3, 2, 5, 3, 1, 1});
    const auto& e = expected[i];
    EXPECT_EQ(v, (std::vector<int>{e[0], e[1], e[2], e[3], 0, 0, 0, 0, 0, 0}));
    std::vector<std::string> parts = split_commas(line);
    ASSERT_EQ(parts.size(), 12u);
    bool timed = e[0] == 4500 || e[0] == 5700 || e[0] == 99150;
    // Piece 11 lies beyond the ten widths, so it is compared as raw text, including its leading
    // blank.
    EXPECT_EQ(parts[11], timed ? " 115" : " 0");
  }
}

}  // namespace
}  // namespace sc
