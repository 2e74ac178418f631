// Conversions of fractional values: to the nearest integer, halves to even.
#ifndef SC_MODEL_ROUNDING_H_
#define SC_MODEL_ROUNDING_H_

#include <cmath>
#include <cstdint>

namespace sc {

// The default floating-point environment rounds to nearest, ties to even.
inline double round_half_even(double v) { return std::nearbyint(v); }

// The cell that covers metre p: round(p / 50).
inline double cell_of(int32_t p) { return round_half_even(p / 50.0); }

// The cell after metre p, where point objects go: round(p / 50 + 1).
inline double cell_after(int32_t p) { return round_half_even(p / 50.0 + 1.0); }

// The bound test "(P + margin) / 50 greater than cellUpper", without overflow.
inline bool beyond_cells(int32_t p, int32_t margin, int32_t cellUpper) {
  return (static_cast<double>(p) + margin) / 50.0 > cellUpper;
}

inline bool fits_int32(double v) { return v >= -2147483648.0 && v <= 2147483647.0; }
inline bool fits_int32(int64_t v) { return v >= INT32_MIN && v <= INT32_MAX; }

// Low bits, as the 8- and 16-bit cell fields keep them.
inline uint8_t low8(int64_t v) { return static_cast<uint8_t>(static_cast<uint64_t>(v) & 0xFFu); }
inline int16_t low16(int64_t v) {
  return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint64_t>(v) & 0xFFFFu));
}

}  // namespace sc

#endif  // SC_MODEL_ROUNDING_H_
