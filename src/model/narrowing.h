// Computed values on their way into the stored fields: rounded to the
// nearest integer, halves to even; tested against the 32-bit range; or cut
// to the low bits that the 8- and 16-bit fields keep.
#ifndef SC_MODEL_NARROWING_H_
#define SC_MODEL_NARROWING_H_

#include <cmath>
#include <cstdint>

namespace sc {

// The default floating-point environment rounds to nearest, ties to even.
inline double round_half_even(double v) { return std::nearbyint(v); }

inline bool fits_int32(double v) { return v >= -2147483648.0 && v <= 2147483647.0; }
inline bool fits_int32(int64_t v) { return v >= INT32_MIN && v <= INT32_MAX; }

inline uint8_t low8(int64_t v) { return static_cast<uint8_t>(static_cast<uint64_t>(v) & 0xFFu); }
inline int16_t low16(int64_t v) {
  return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint64_t>(v) & 0xFFFFu));
}

}  // namespace sc

#endif  // SC_MODEL_NARROWING_H_
