// The whole compiled scenario: the loaders fill it, the walk edits it, the
// binary writer only reads it.
#ifndef SC_MODEL_COMPILER_STATE_H_
#define SC_MODEL_COMPILER_STATE_H_

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/plan_recipe.h"
#include "model/stretch_codes.h"

namespace sc {

// Margin of cells and plan points kept beyond the end of the route.
inline constexpr int32_t kRouteMargin = 7000;
inline constexpr int32_t kMaxRouteLength = 1000000;

enum CellKind : uint8_t {
  kFree = 0,
  kSignal = 1,
  kSlowdownEnd = 2,
  kSlowdownStart = 3,
  kSlowdownWarning = 4,
  kWarningApproach = 5,
  kSpeedBoard = 6,
  kStationMark = 10,
  kMountainPost = 11,
  kSpeedPoint = 12,
  kSpeedPointEmpty = 13,
  kSignboard = 14,
};

struct TrackCell {
  uint8_t kind = 0;
  int16_t value_a = 0;
  int16_t value_b = 0;
  int16_t value_c = 0;
  int16_t value_d = 0;
  uint8_t signal_time = 0;
  uint8_t approach_code = 0;
  uint8_t scenery_code = 0;
  uint8_t line_speed = 0;
  uint8_t gradient_code = 0;
  uint8_t adhesion_code = 0;

  // A mountain post does not block anything placed later.
  bool is_free() const { return kind == kFree || kind == kMountainPost; }
  int line_speed_kmh() const { return sc::line_speed_kmh(line_speed); }
  int gradient_per_mille() const { return sc::gradient_per_mille(gradient_code); }
  int scenery() const { return scenery_kind(scenery_code); }
  int adhesion() const { return adhesion_value(adhesion_code); }
};

using CellArray = std::vector<TrackCell>;

// Texts are byte strings in Windows-1252, one byte per character.
struct StationRecord {
  uint8_t kind = 0;
  int32_t zone_start = 0;
  int32_t zone_end = 0;
  int32_t position = 0;
  uint8_t flag_a = 0;
  std::string name;
  int16_t word_a = 0;
  int16_t word_b = 0;
  int16_t word_c = 0;
  int16_t word_d = 0;
  int16_t word_e = 0;
  uint8_t byte_a = 0;
  uint8_t byte_b = 0;
  uint8_t byte_c = 0;
  uint8_t byte_d = 0;
  int32_t time_of_day = 0;
};

inline constexpr int kStationRecordCount = 87;
using StationTable = std::array<StationRecord, kStationRecordCount>;

// Fixed records at the top of the station table.
inline constexpr int kFirstStationRecord = 1;
inline constexpr int kFirstSignboardRecord = 80;
inline constexpr int kProgressiveTreRecord = 81;
inline constexpr int kProgressiveDueRecord = 82;
inline constexpr int kProgressiveUnoRecord = 83;
inline constexpr int kTrainRecord = 84;
inline constexpr int kRouteRecord = 85;
inline constexpr int kScenarioRecord = 86;

inline constexpr int kMountainSlots = 80;

struct CompilerState {
  PlanRecipe plan;  // started only when the run builds a plan
  CellArray cells;  // empty until the route length is read
  StationTable stations{};
  std::array<int32_t, kMountainSlots + 1> mountain_starts{};
  std::array<int32_t, kMountainSlots + 1> mountain_ends{};
  int32_t mountain_count = 0;
  std::string scenario_code;
  std::string route_name;
  int32_t plan_upper = 0;
  int32_t cell_upper = 0;

  bool has_cells() const { return !cells.empty(); }
};

}  // namespace sc

#endif  // SC_MODEL_COMPILER_STATE_H_
