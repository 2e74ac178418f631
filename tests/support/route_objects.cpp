#include <algorithm>
#include <optional>
#include <vector>

#include "support/route_names.h"
#include "support/route_parts.h"

namespace sc {
namespace {

// Densities of the built-in route, per 100 km.
constexpr int32_t kSlowdownsPer100Km = 5;
constexpr int32_t kSignalsPer100Km = 39;
constexpr int32_t kBoardsPer100Km = 10;

// Point objects stand from 350 m on: a signal's approach codes then fall
// inside the array, and nothing comes near the header cell 1.
constexpr int32_t kFirstObjectCell = 8;
// Stations this far apart keep zones of up to 600 m at least 350 m apart.
constexpr int32_t kStationSpacing = 1250;
constexpr int32_t kEndStationLength = 500;
constexpr int32_t kUnmarkedTypes = 25;
constexpr int32_t kTerminalType = 8;
constexpr int32_t kFirstDeparture = 53700;  // 14:55:00
constexpr int32_t kMinute = 60;
constexpr int32_t kDay = 86400;
constexpr int32_t kMillisecondsPerMetre = 45;  // 80 km/h
// Around a slowdown starting at cell s: its warning 24 cells before, and the
// walk's look-back bands in the 20 cells before s.
constexpr int32_t kWarningCells = 24;
constexpr int32_t kBandCells = 20;
constexpr int32_t kLongestSlowdownCells = 16;
// A signal keeps its two cells before it free for the walk's speed point.
constexpr int32_t kSignalRoom = 2;
constexpr int32_t kTimedTempo = 115;

constexpr int32_t kSlowdownSpeeds[] = {30, 65, 75};
constexpr int32_t kSignalAspects[][2] = {{3, 4}, {2, 3}, {5, 0}, {3, 0}, {4, 0}, {5, 6}};
constexpr int32_t kBoardSpeeds[] = {60, 70, 75, 90, 95, 100, 110, 120};

// Station kinds of the built-in train run: the first, the last, and those
// between in about the built-in proportions.
constexpr StationKind kFirstStation{kTerminalType, 1, 4, 1, 2, 1, 1, 1, true};
constexpr StationKind kLastStation{2, 1, 1, 1, 2, 1, 1, 1, true};
constexpr StationKind kMiddleStations[] = {
    {12, 1, 4, 1, 2, 1, 1, 99, true},   {12, 1, 3, 1, 2, 1, 1, 60, true},
    {12, 0, 1, 1, 4, 1, 1, 0, false},   {12, 1, 4, 1, 2, 1, 1, 105, false},
    {28, 0, 0, 0, 0, 0, 0, 0, false},   {28, 0, 0, 0, 0, 0, 0, 0, false},
    {22, 0, 0, 0, 4, 1, 1, 110, false}, {24, 0, 0, 0, 4, 1, 1, 0, false},
    {11, 1, 5, 1, 2, 1, 1, 99, true},   {25, 0, 0, 0, 0, 0, 0, 0, false},
    {26, 0, 0, 0, 0, 0, 0, 0, false},
};

// The cells the compile will fill, kept in step while objects are placed: a
// cell is open, taken by an object, or kept free for the walk.
class CellMap {
 public:
  // Objects are searched for in cells first..last; marks may lie past last.
  CellMap(int32_t first, int32_t last, int32_t size)
      : first_(first), last_(last), state_(static_cast<size_t>(size), kOpen) {}

  // True when cells from..to lie in the searched range and are all open.
  bool open(int32_t from, int32_t to) const {
    if (from < first_ || to > last_) return false;
    for (int32_t c = from; c <= to; ++c) {
      if (state_[static_cast<size_t>(c)] != kOpen) return false;
    }
    return true;
  }
  void take(int32_t c) { state_[static_cast<size_t>(c)] = kTaken; }
  void keep_free(int32_t from, int32_t to) {
    for (int32_t c = from; c <= to; ++c) state_[static_cast<size_t>(c)] = kKeptFree;
  }

  // The cell nearest to target for which fits(cell) holds.
  template <typename Fits>
  std::optional<int32_t> nearest(int32_t target, Fits fits) const {
    int32_t reach = std::max(target - first_, last_ - target);
    for (int32_t d = 0; d <= reach; ++d) {
      if (fits(target + d)) return target + d;
      if (d > 0 && fits(target - d)) return target - d;
    }
    return std::nullopt;
  }

  // Where object i of n would stand, spread evenly with some play.
  int32_t spread(int32_t i, int32_t n, SeededRandom& rnd) const {
    int64_t span = int64_t{last_} - first_ + 1;
    if (span <= 0) return first_;
    auto play = static_cast<int32_t>(span / n / 4);
    auto base = static_cast<int32_t>(first_ + span * (2 * i + 1) / (2 * n));
    return std::clamp(base + rnd.between(-play, play), first_, last_);
  }

 private:
  enum State : uint8_t { kOpen, kTaken, kKeptFree };
  int32_t first_;
  int32_t last_;
  std::vector<State> state_;
};

// Point objects at position p go to cell p / 50 + 1.
int32_t position_of_cell(int32_t cell) { return kGrid * (cell - 1); }

template <typename T, size_t N>
const T& pick(SeededRandom& rnd, const T (&list)[N]) {
  return list[rnd.index(N)];
}

int32_t timetable(int32_t position) {
  int32_t seconds = kFirstDeparture + position / 1000 * kMillisecondsPerMetre +
                    position % 1000 * kMillisecondsPerMetre / 1000;
  return seconds / kMinute * kMinute % kDay;
}

void place_stations(RouteLayout& layout, CellMap& map, SeededRandom& rnd, int32_t grid_length) {
  int32_t n = std::min(kMaxGeneratedStations, grid_length / kStationSpacing + 1);
  for (int32_t i = 0; i < n; ++i) {
    bool first = i == 0;
    bool last = n > 1 && i == n - 1;
    const StationKind* kind = first  ? &kFirstStation
                              : last ? &kLastStation
                                     : &pick(rnd, kMiddleStations);
    int32_t position = first ? 0 : slot_start(i, n - 1, grid_length);
    int32_t length = first || last ? kEndStationLength : 100 * rnd.between(2, 6);
    int32_t zone_end = kind->type == kTerminalType ? position + length : position + length / 2;
    if (kind->type < kUnmarkedTypes) map.take(zone_end / kGrid - 1);
    int32_t seconds = kind->timed ? timetable(position) : 0;
    layout.stations.push_back({position, length, kind, seconds, station_name(rnd)});
  }
}

void place_slowdowns(RouteLayout& layout, CellMap& map, SeededRandom& rnd, int32_t grid_length) {
  int32_t n = at_density(grid_length, kSlowdownsPer100Km);
  for (int32_t i = 0; i < n; ++i) {
    int32_t cells = rnd.between(1, kLongestSlowdownCells);
    auto fits = [&map, cells](int32_t s) {
      return map.open(s - kWarningCells, s - kWarningCells) &&
             map.open(s - kBandCells, s + cells + 1);
    };
    std::optional<int32_t> s = map.nearest(map.spread(i, n, rnd), fits);
    if (!s) continue;
    map.take(*s - kWarningCells);
    map.keep_free(*s - kBandCells, *s + cells + 1);
    map.take(*s);
    map.take(*s + cells);
    layout.slowdowns.push_back(
        {position_of_cell(*s), pick(rnd, kSlowdownSpeeds), kGrid * cells, rnd.between(0, 1)});
  }
}

void place_signals(RouteLayout& layout, CellMap& map, SeededRandom& rnd, int32_t grid_length) {
  int32_t n = at_density(grid_length, kSignalsPer100Km);
  auto fits = [&map](int32_t c) { return map.open(c - kSignalRoom, c); };
  for (int32_t i = 0; i < n; ++i) {
    std::optional<int32_t> c = map.nearest(map.spread(i, n, rnd), fits);
    if (!c) continue;
    map.keep_free(*c - kSignalRoom, *c - 1);
    map.take(*c);
    const auto& aspect = pick(rnd, kSignalAspects);
    int32_t tempo = rnd.chance(8) ? kTimedTempo : 0;
    layout.signals.push_back(
        {position_of_cell(*c), rnd.between(1, 2), aspect[0], aspect[1], tempo});
  }
}

// Boards and signboards: one cell each.
std::vector<int32_t> place_points(CellMap& map, SeededRandom& rnd, int32_t n) {
  std::vector<int32_t> positions;
  auto fits = [&map](int32_t c) { return map.open(c, c); };
  for (int32_t i = 0; i < n; ++i) {
    std::optional<int32_t> c = map.nearest(map.spread(i, n, rnd), fits);
    if (!c) continue;
    map.take(*c);
    positions.push_back(position_of_cell(*c));
  }
  return positions;
}

template <typename T>
void sort_by_position(std::vector<T>& items) {
  std::sort(items.begin(), items.end(),
            [](const T& a, const T& b) { return a.position < b.position; });
}

}  // namespace

void place_objects(RouteLayout& layout, SeededRandom& rnd, int32_t grid_length) {
  int32_t last_cell = grid_length / kGrid;
  CellMap map(kFirstObjectCell, last_cell, last_cell + kEndStationLength / kGrid + 2);
  place_stations(layout, map, rnd, grid_length);
  place_slowdowns(layout, map, rnd, grid_length);
  place_signals(layout, map, rnd, grid_length);
  for (int32_t p : place_points(map, rnd, at_density(grid_length, kBoardsPer100Km))) {
    layout.boards.push_back({p, pick(rnd, kBoardSpeeds)});
  }
  // Signboards take the station records the stations leave, one per 100 m at most.
  auto signboards = std::min(
      kMaxStationsAndSignboards - static_cast<int32_t>(layout.stations.size()), grid_length / 100);
  for (int32_t p : place_points(map, rnd, signboards)) {
    layout.signboards.push_back({p, signboard_text(rnd, grid_length - p)});
  }
  sort_by_position(layout.boards);
  sort_by_position(layout.signboards);
  sort_by_position(layout.signals);
  std::sort(layout.slowdowns.begin(), layout.slowdowns.end(),
            [](const PlannedSlowdown& a, const PlannedSlowdown& b) { return a.start < b.start; });
}

}  // namespace sc
