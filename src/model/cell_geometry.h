// Where metres fall on the line's cells. Every cell stands for 50 m of line:
// cell k covers metres 50k to 50k + 49. Positions are turned into cells in
// floating point and rounded to nearest, halves to even.
#ifndef SC_MODEL_CELL_GEOMETRY_H_
#define SC_MODEL_CELL_GEOMETRY_H_

#include <cstdint>

#include "model/narrowing.h"

namespace sc {

inline constexpr int32_t kCellLength = 50;

// Metre p counted in cells, unrounded: p / 50.
inline double in_cells(int32_t p) { return p / static_cast<double>(kCellLength); }

// The cell that covers metre p: round(p / 50).
inline double cell_of(int32_t p) { return round_half_even(in_cells(p)); }

// The cell after metre p, where point objects go: round(p / 50 + 1).
inline double cell_after(int32_t p) { return round_half_even(in_cells(p) + 1.0); }

// The cell before metre p, where spans and station zones end: round(p / 50 - 1).
inline double cell_before(int32_t p) { return round_half_even(in_cells(p) - 1.0); }

// The bound test "(P + margin) / 50 greater than cell_upper", without overflow.
inline bool beyond_cells(int32_t p, int32_t margin, int32_t cell_upper) {
  return (static_cast<double>(p) + margin) / kCellLength > cell_upper;
}

}  // namespace sc

#endif  // SC_MODEL_CELL_GEOMETRY_H_
