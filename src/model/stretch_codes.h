// The values a cell holds for the stretch of line it stands for, each
// encoded and decoded here alone: the line speed in 5 km/h steps, the
// gradient with level track as 100, the scenery beside the line and the
// rail adhesion. The loaders write them, the record table's hover and range
// warnings show what they store, and the views read them back.
//
// Usage:
//   std::optional<uint8_t> s = line_speed_code(120);   // 24
//   int kmh = line_speed_kmh(cell.line_speed);           // 120
//   uint8_t g = gradient_code(-12);                     // 88
//   SceneryCode m = scenery_code(11, false);            // {1, posts}
#ifndef SC_MODEL_STRETCH_CODES_H_
#define SC_MODEL_STRETCH_CODES_H_

#include <cstdint>
#include <optional>

#include "model/narrowing.h"

namespace sc {

// ---- Line speed: km/h in steps of 5, rounded halves to even.

inline constexpr int kLineSpeedStep = 5;
inline constexpr int kMaxLineSpeedKmh = UINT8_MAX * kLineSpeedStep;  // 1275

// nullopt when the step leaves a byte: the loader refuses that speed.
inline std::optional<uint8_t> line_speed_code(int64_t kmh) {
  double step = round_half_even(static_cast<double>(kmh) / kLineSpeedStep);
  if (step < 0 || step > UINT8_MAX) return std::nullopt;
  return static_cast<uint8_t>(step);
}
inline int line_speed_kmh(uint8_t code) { return code * kLineSpeedStep; }

// ---- Gradient: per mille plus 100, of which the byte keeps the low bits.

inline constexpr int kLevelGradientCode = 100;

inline uint8_t gradient_code(int64_t per_mille) { return low8(per_mille + kLevelGradientCode); }
inline int gradient_per_mille(uint8_t code) { return code - kLevelGradientCode; }
// False for a gradient whose byte wraps (outside -100 to 155).
inline bool gradient_fits(int64_t per_mille) {
  int64_t code = per_mille + kLevelGradientCode;
  return code >= 0 && code <= UINT8_MAX;
}

// ---- Scenery: a mountain span's kind; kinds above 10 are stored 10 lower
// and put a post on every fourth cell of the span. A span that begins
// within 150 m of the end of the one before it is stored as kind 3,
// whatever its own kind, and keeps its posts.

inline constexpr int64_t kPostedSceneryOffset = 10;
inline constexpr int32_t kJoinedSpanGap = 150;
inline constexpr int64_t kJoinedSpanKind = 3;

struct SceneryCode {
  uint8_t code = 0;
  bool posts = false;
};

inline SceneryCode scenery_code(int64_t kind, bool joined_to_previous) {
  bool posts = kind > kPostedSceneryOffset;
  if (posts) kind -= kPostedSceneryOffset;
  if (joined_to_previous) kind = kJoinedSpanKind;
  return {low8(kind), posts};
}
inline int scenery_kind(uint8_t code) { return code; }

// ---- Adhesion: stored as read, low 8 bits.

inline uint8_t adhesion_code(int64_t value) { return low8(value); }
inline int adhesion_value(uint8_t code) { return code; }

}  // namespace sc

#endif  // SC_MODEL_STRETCH_CODES_H_
