// The train sheet: header boxes, the ruled route table and its four kinds of
// route row.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "content/content.h"
#include "content/table_lines.h"

namespace sc {
namespace {

// Caches the sheet lines on first call for all the tests below.
const std::vector<std::string>& sheet_lines() {
  static const std::vector<std::string> lines = table_lines(train_sheet_table());
  return lines;
}

// Route rows run from 16 to 52 inclusive, which is 37 rows. That is the total 1 + 9 + 18 + 9 of
// the kind counts expected below.
constexpr size_t kFirstRoute = 16, kLastRoute = 52;

// The cells of a route row, between the bars at 1, 7, 13, 24, 30, 59, 76, 82.
struct RouteRow {
  // Each cell starts one past a bar, so vlim takes columns 2..6 before the bar at 7. tail is
  // whatever follows the last bar at 82, and it is empty for an 83-character line.
  std::string vlim, vmarc, km, rs, place, orario, rec, tail;
  explicit RouteRow(const std::string& l)
      : vlim(l.substr(2, 5)),
        vmarc(l.substr(8, 5)),
        km(l.substr(14, 10)),
        rs(l.substr(25, 5)),
        place(l.substr(31, 28)),
        orario(l.substr(60, 16)),
        rec(l.substr(77, 5)),
        tail(l.substr(83)) {}
};

// kUnknown catches any Orario layout matching none of the four patterns. Such a row would show up
// as an extra key and fail the count comparison.
enum class Kind { kDeparture, kTimedStop, kPassing, kSpeedChange, kUnknown };

// "HH.MM" at `at`.
bool time_at(const std::string& s, size_t at) {
  // The size check runs first, so the substr and indexing below never read past the end. A time at
  // 10 needs a size of at least 15.
  return s.size() >= at + 5 && is_digits(s.substr(at, 2)) && s[at + 2] == '.' &&
         is_digits(s.substr(at + 3, 2));
}

bool blanks(const std::string& s, size_t at, size_t n) {
  // substr clips at the end of the string, so a string shorter than at + n never equals n blanks.
  return s.substr(at, n) == std::string(n, ' ');
}

// The kind of a row shows in where its times stand in the Orario cell.
Kind kind_of(const RouteRow& r) {
  // The cell is 16 wide. A departure has one time at 10..14 ("          14.55 "), and a timed stop
  // has times at 0 and 10. A passing has one time at 5..9 ("     15.20      "), and a speed change
  // is all blanks. The layouts test distinct columns, so their order does not matter.
  const std::string& o = r.orario;
  if (blanks(o, 0, 10) && time_at(o, 10) && o[15] == ' ') return Kind::kDeparture;
  if (time_at(o, 0) && blanks(o, 5, 5) && time_at(o, 10) && o[15] == ' ') return Kind::kTimedStop;
  if (blanks(o, 0, 5) && time_at(o, 5) && blanks(o, 10, 6)) return Kind::kPassing;
  if (blanks(o, 0, 16)) return Kind::kSpeedChange;
  return Kind::kUnknown;
}

// Builds a fresh vector on each call from the cached lines, so callers may call it repeatedly.
std::vector<RouteRow> route() {
  std::vector<RouteRow> rows;
  for (size_t i = kFirstRoute; i <= kLastRoute; ++i) rows.emplace_back(sheet_lines()[i]);
  return rows;
}

// Kilometre post "K+MMM" as metres.
int metres(const std::string& post) {
  // For example, "93+586" gives 93 * 1000 + 586 = 93586. Callers assert that the '+' is present
  // first.
  size_t plus = post.find('+');
  return std::stoi(post.substr(0, plus)) * 1000 + std::stoi(post.substr(plus + 1));
}

TEST(ContentTrainSheet, FixedLinesStandAtTheirIndexes) {
  const std::map<size_t, std::string> fixed = {
      {0, ""},
      {1, ""},
      {2, "  ___________________                                               ______________"},
      {3, " |                   |                    SCHEDA TRENO             |              |"},
      {4, " |   TRENO n.40517   |                   da: BRENTAVO RUDUZO       |    V120 A    |"},
      {5, " |___________________|                    a: SELMO                 |     060%     |"},
      {6, std::string(67, ' ') + "|______________|"},
      {7, "  ___________________                ___________________"},
      {8, " |  CLASSIFICAZIONE  |              |  MASSA BLOCCATA   |" + std::string(7, ' ')},
      {9, " |   TRENO   MERCI   |              |      730T         |"},
      {10, " |___STRAORDINARIO___|              |___________________|"},
      {11, ""},
      {12, "  " + std::string(81, '_')},
      {13, " | Vel.| Vel.| Progr Km |  No |   Localita' di  Servizio   |     Orario     | Rec |"},
      {14, " | Lim.|Marc.|          |  Rs |                            |                |     |"},
      {15, " |_____|_____|__________|_____|____________________________|________________|_____|"},
      {16, " |  70 |  55 |   99+986 |     |BRENTAVO RUDUZO(SIMULATA)   |          14.55 |     | "},
      {52, " |     |     |    0+000 |     |SELMO                       |     17.30      |     |"},
      {53, " |     |     |          |     |                            |                |     | "},
      {55, " |_____|_____|__________|_____|TRATTO DA UN FOGLIO DI VIAGGIO DEL 1982-83___|_____|"},
      {56, ""},
  };
  // The size is asserted before the map indexes into the lines.
  ASSERT_EQ(sheet_lines().size(), 57u);
  for (const auto& [index, text] : fixed) {
    EXPECT_EQ(sheet_lines()[index], text) << "index " << index;
  }
}

TEST(ContentTrainSheet, OnwardNoteSpansThePlaceAndTimeCells) {
  const std::string& l = sheet_lines()[54];
  const std::string head = " |     |     |          |     |IL TRENO PROSEGUIVA PER ";
  ASSERT_EQ(l.size(), 83u);
  EXPECT_EQ(l.substr(0, head.size()), head);
  EXPECT_EQ(l.substr(76), "|     |");
  // The destination lies between the fixed head and the bar at 76, and trim strips its padding.
  std::string destination = trim(l.substr(head.size(), 76 - head.size()));
  EXPECT_TRUE(is_capital_name(destination, "' .-")) << destination;
}

TEST(ContentTrainSheet, RuledLinesKeepTheirBarsInPlace) {
  const std::vector<size_t> bars = {1, 7, 13, 24, 30, 59, 76, 82};
  const std::vector<size_t> note_bars = {1, 7, 13, 24, 30, 76, 82};
  for (size_t i = 13; i <= 55; ++i) {
    EXPECT_EQ(bar_columns(sheet_lines()[i]), i >= 54 ? note_bars : bars) << "line " << i;
  }
}

TEST(ContentTrainSheet, TellingRowsArePresent) {
  // The route rows are copied as whole strings, so find compares them exactly, including any
  // trailing blank.
  std::vector<std::string> rows(sheet_lines().begin() + kFirstRoute,
                                sheet_lines().begin() + kLastRoute + 1);
  for (const char* row :
       {" |  70 |     |   94+250 |     |cippo Km.94+250             |                |     | ",
        " |     |     |   86+790 |     |culmine                     |     15.20      |     |",
        " | 120 |  55 |   12+250 |     |cippo Km.12+250             |                |     |"}) {
    EXPECT_NE(std::find(rows.begin(), rows.end(), row), rows.end()) << row;
  }
}

TEST(ContentTrainSheet, RouteRowsAreOfFourKindsWithTheirCells) {
  std::map<Kind, int> counts;
  std::vector<int> vlim;
  std::vector<std::pair<Kind, int>> vmarc;
  std::vector<std::string> recs;
  for (const RouteRow& r : route()) {
    SCOPED_TRACE(r.place);
    Kind k = kind_of(r);
    ++counts[k];
    // The Rs cell is blank in every route row.
    EXPECT_EQ(r.rs, "     ");
    if (r.vlim != "     ") vlim.push_back(std::stoi(r.vlim));
    if (r.vmarc != "     ") vmarc.push_back({k, std::stoi(r.vmarc)});
    // Vel. Lim. is filled on exactly the departure and speed-change rows, and it is blank on every
    // other kind.
    EXPECT_EQ(r.vlim == "     ", k != Kind::kDeparture && k != Kind::kSpeedChange);
    // A Rec value may appear only on a timed stop. The values are collected in route order for the
    // comparison at the end.
    if (r.rec != "     ") {
      EXPECT_EQ(k, Kind::kTimedStop);
      recs.push_back(r.rec);
    }
    if (k == Kind::kTimedStop) {
      // The name, then dots to the full width.
      size_t name_end = r.place.find_last_not_of('.') + 1;
      EXPECT_LT(name_end, r.place.size());
      EXPECT_TRUE(is_capital_name(r.place.substr(0, name_end), "' .-"));
      EXPECT_NE(r.place[name_end - 1], ' ');
    }
    if (k == Kind::kSpeedChange) {
      // A speed-change place must begin with "cippo Km.", "sc.ingr." or "dev.ing.". Only the
      // "cippo Km." rows may carry a Vel. Marc. value.
      bool stone = r.place.rfind("cippo Km.", 0) == 0;
      EXPECT_TRUE(stone || r.place.rfind("sc.ingr.", 0) == 0 || r.place.rfind("dev.ing.", 0) == 0);
      if (stone) {
        // A stone row names its own post, so km "94+250" pairs with "cippo Km.94+250".
        EXPECT_EQ(trim(r.place), "cippo Km." + trim(r.km));
      }
      if (r.vmarc != "     ") {
        EXPECT_TRUE(stone);
      }
    }
  }
  // Comparing the whole map also rejects any kUnknown entry.
  EXPECT_EQ(counts, (std::map<Kind, int>{{Kind::kDeparture, 1},
                                         {Kind::kTimedStop, 9},
                                         {Kind::kPassing, 18},
                                         {Kind::kSpeedChange, 9}}));
  // The ten limits are listed in route order, from top to bottom.
  EXPECT_EQ(vlim, (std::vector<int>{70, 60, 70, 75, 100, 90, 110, 95, 120, 90}));
  EXPECT_EQ(vmarc, (std::vector<std::pair<Kind, int>>{{Kind::kDeparture, 55},
                                                      {Kind::kTimedStop, 60},
                                                      {Kind::kTimedStop, 70},
                                                      {Kind::kSpeedChange, 55}}));
  EXPECT_EQ(recs, (std::vector<std::string>{"  1+ ", "  1  ", "   + ", "   + ", "  1  ", "  2  "}));
  EXPECT_EQ(kind_of(route().front()), Kind::kDeparture);
}

TEST(ContentTrainSheet, TimesRiseAndKilometrePostsFall) {
  std::vector<int> minutes;
  // 1 << 30 exceeds any post in metres, so the first row always passes the falling check.
  int previous_km = 1 << 30;
  std::string previous_post;
  for (const RouteRow& r : route()) {
    // Kilometres "+" three-digit metres, right-aligned in 9, then a blank.
    std::string post = trim(r.km);
    size_t plus = post.find('+');
    // The post has one or two kilometre digits before '+' and exactly three after. "99+986" gives
    // plus = 2 and size 6 = plus + 4.
    ASSERT_TRUE(plus == 1 || plus == 2) << r.km;
    ASSERT_TRUE(is_digits(post.substr(0, plus)) && is_digits(post.substr(plus + 1)) &&
                post.size() == plus + 4)
        << r.km;
    // The post is right-aligned in 9 characters, then a blank. "99+986" becomes three blanks, the
    // post and a blank, filling the 10-wide cell.
    ASSERT_EQ(r.km, std::string(9 - post.size(), ' ') + post + " ");
    int km = metres(post);
    // The stone at 94+250 must follow 93+586. It is exempt from the falling check, and previous_km
    // keeps 93586, so the next row is compared against that value.
    if (trim(r.km) == "94+250") {
      EXPECT_EQ(previous_post, "93+586") << "the one stone out of order";
    } else {
      EXPECT_LT(km, previous_km) << r.km;
      previous_km = km;
    }
    previous_post = trim(r.km);
    // Every position is tried. After a hit, at += 4 plus the loop increment skips the 5 characters
    // of that time, so a timed stop contributes both of its times.
    for (size_t at = 0; at + 5 <= r.orario.size(); ++at) {
      if (!time_at(r.orario, at)) continue;
      int hours = std::stoi(r.orario.substr(at, 2));
      minutes.push_back(hours * 60 + std::stoi(r.orario.substr(at + 3, 2)));
      at += 4;
    }
  }
  EXPECT_EQ(trim(route().front().km), "99+986");
  EXPECT_EQ(trim(route().back().km), "0+000");
  ASSERT_FALSE(minutes.empty());
  // is_sorted accepts equal neighbours, so two times of the same minute pass.
  EXPECT_TRUE(std::is_sorted(minutes.begin(), minutes.end()));
  // The first time is 14.55, which is 14 * 60 + 55 = 895 minutes.
  EXPECT_EQ(minutes.front(), 14 * 60 + 55);
  EXPECT_EQ(minutes.back(), 17 * 60 + 30);
}

TEST(ContentTrainSheet, OnlyTheStatedRowsEndWithBlanks) {
  std::vector<std::string> one_blank, two_blanks;
  int entry_switches = 0;
  // The loop runs one row past the route to include the empty row at 53.
  for (size_t i = kFirstRoute; i <= 53; ++i) {
    RouteRow r(sheet_lines()[i]);
    bool entry_switch = r.place.rfind("sc.ingr.", 0) == 0;
    entry_switches += entry_switch;
    // Rows are labelled "first row", "empty row" or "entry switch N", where N counts "sc.ingr."
    // rows in order. Any other row is labelled by the first 9 characters of its place, so every
    // stone reads "cippo Km.".
    std::string what = i == kFirstRoute ? "first row"
                       : i == 53        ? "empty row"
                       : entry_switch   ? "entry switch " + std::to_string(entry_switches)
                                        : r.place.substr(0, 9);
    if (r.tail == " ") one_blank.push_back(what);
    if (r.tail == "  ") two_blanks.push_back(what);
    EXPECT_TRUE(r.tail.empty() || r.tail == " " || r.tail == "  ") << "line " << i;
  }
  // Only the multiset of labels matters, so the list is sorted before the comparison.
  std::sort(one_blank.begin(), one_blank.end());
  EXPECT_EQ(one_blank, (std::vector<std::string>{"cippo Km.", "cippo Km.", "empty row",
                                                 "entry switch 2", "first row"}));
  EXPECT_EQ(two_blanks, (std::vector<std::string>{"cippo Km.", "cippo Km."}));
}

}  // namespace
}  // namespace sc
