// The slowdown order: the form, its five orders and the legend.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "content/content.h"
#include "content/table_lines.h"

namespace sc {
namespace {

// Reads the table once, on first call, and shares the cached lines across the tests below.
const std::vector<std::string>& order_lines() {
  static const std::vector<std::string> lines = table_lines(slowdown_order_table());
  return lines;
}

// kSeparator's bars stand at 1, 5, 34, 47, 58, 68 and 81, the same columns the ruled-line test
// expects.
const std::string kSeparator =
    " |___|____________________________|____________|__________|_________|____________|";
const std::string kEmptyRow =
    " |   |                            |            |          |         |            |";

TEST(ContentSlowdownOrder, FixedLinesStandAtTheirIndexes) {
  std::map<size_t, std::string> fixed = {
      {0, ""},
      {1, std::string(31, ' ').append("Modulo M. 3")},
      {2, std::string(27, ' ').append("ORDINE DI RALLENTAMENTO")},
      {3, std::string(" ").append(80, '_')},
      {4, "  Linea  BRENTAVO RUDUZO-SELMO"},
      {5, ""},
      {6, "  Si ordina al macchinista del treno 40517 di effettuare i seguenti rallentamenti"},
      {7, std::string("  ").append(79, '_')},
      {8, " |   |                            |Inizio dopo |          |         |            |"},
      {9, " | N.|      FRA LE STAZIONI       | il cippo   | Velocita'|Lunghezza|Prescrizioni|"},
      {10, " |   |   (o nelle Stazioni di)    |chilometrico|          |   metri | specifiche |"},
      {11, kSeparator},
      {38, kSeparator},
      {39, ""},
      {40, "              Prescrizioni specifiche"},
      {41, " A - Da rispettare con tutto il treno (per i treni viaggiatori)"},
      {43, " D - Avviso come da disposizioni varie localita' di servizio"},
      {44, " C - Da rispettare dalle ore ....  alle ore ..... di tutti"},
      {45, "     i giorni esclusi i seguenti:........."},
  };
  for (size_t i = 17; i <= 37; ++i) fixed[i] = kEmptyRow;
  // ASSERT stops the test before any index below reads past the end of a shorter vector.
  ASSERT_EQ(order_lines().size(), 46u);
  for (const auto& [index, text] : fixed) {
    EXPECT_EQ(order_lines()[index], text) << "index " << index;
  }

  const std::string b = " B - Interessa anche la stazione di ";
  ASSERT_EQ(order_lines()[42].substr(0, b.size()), b);
  // After the fixed prefix, the station name must start with a capital letter and may hold
  // capitals, apostrophes, blanks, full stops and hyphens.
  EXPECT_TRUE(is_capital_name(order_lines()[42].substr(b.size()), "' .-")) << order_lines()[42];
}

TEST(ContentSlowdownOrder, OrdersAreWrittenWithTheLetterO) {
  const std::vector<std::string> rest = {
      "|  89+35O    |   3O     |   3OO   |     A      |",
      "|  77+65O    |   65     |    5O   |    A-D     |",
      "|  76+65O    |   3O     |   8OO   |   A-B-D    |",
      "|  57+25O    |   65     |   35O   |     A      |",
      "|  39+3OO    |   75     |   35O   |     A      |",
  };
  for (size_t i = 0; i < rest.size(); ++i) {
    const std::string& line = order_lines()[12 + i];
    SCOPED_TRACE(line);
    ASSERT_EQ(line.size(), 82u);
    // The order number follows the letter O, so i = 0 gives " |O1 |", which covers columns 0..5.
    EXPECT_EQ(line.substr(0, 6), " |O" + std::to_string(i + 1) + " |");
    // One station, or two joined by "-", left-aligned in 28 characters.
    std::string stations = line.substr(6, 28);
    EXPECT_NE(stations[0], ' ');
    // With no dash, dash is npos and substr(0, npos) takes the whole field. trim then drops the
    // padding before the name check.
    size_t dash = stations.find('-');
    EXPECT_TRUE(is_capital_name(trim(stations.substr(0, dash)), "' ."));
    if (dash != std::string::npos) {
      EXPECT_TRUE(is_capital_name(trim(stations.substr(dash + 1)), "' ."));
    }
    EXPECT_EQ(line.substr(34), rest[i]);
    EXPECT_EQ(line.find('0'), std::string::npos);
  }
  // The first order runs between two stations, the first of them written over 18 characters
  // including the joining dash.
  EXPECT_EQ(order_lines()[12].substr(6, 18), "BRENTAVO CENTRALE-");
}

TEST(ContentSlowdownOrder, RuledLinesKeepTheirBarsInPlace) {
  const std::vector<size_t> bars = {1, 5, 34, 47, 58, 68, 81};
  for (size_t i = 8; i <= 38; ++i) EXPECT_EQ(bar_columns(order_lines()[i]), bars) << "line " << i;
}

}  // namespace
}  // namespace sc
