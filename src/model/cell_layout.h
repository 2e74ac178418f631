// What each kind of cell object holds, by name, and how it sits in the
// cell's four 16-bit values and its signal time. Every object has a small
// struct of its named fields, a pack() that writes them (and the cell's
// kind) into a cell and an unpack_...() that reads them back; nothing
// outside this file and the raw inspect view names the generic values.
//
// Usage:
//   pack(cell, SpeedPointCell{120});            // cell.kind becomes kSpeedPoint
//   int kmh = unpack_speed_point(cell).kmh;     // 120
//   cell.approach_code = signal_approach_code(signal, 1);
//   ApproachCode code = unpack_approach(cell.approach_code);
#ifndef SC_MODEL_CELL_LAYOUT_H_
#define SC_MODEL_CELL_LAYOUT_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "model/compiler_state.h"

namespace sc {

// Cell 1 holds the cell file's mark and a check code, not an object.
inline constexpr size_t kHeaderCell = 1;
// A signal whose sx is 2 keeps a time.
inline constexpr int32_t kTimedSignal = 2;

// A signal, with the values of its "segnale" line after the position.
// Stored as s1*10 + d1, s2*10 + d2, s3*10 + d3 and rapp*10 + sx*3 + dx
// (low 16 bits each); `tempo` only when sx is 2 (low 8 bits).
struct SignalCell {
  int32_t sx = 0, s1 = 0, s2 = 0, s3 = 0, rapp = 0, dx = 0, d1 = 0, d2 = 0, d3 = 0, tempo = 0;
};
void pack(TrackCell& cell, const SignalCell& signal);
SignalCell unpack_signal(const TrackCell& cell);

// The start or the end of a slowdown (kind kSlowdownStart or kSlowdownEnd):
// its speed, f_tt and, when not 0, d_v (a d_v of 0 leaves that value as it was).
struct SlowdownCell {
  int32_t speed = 0;  // km/h
  int32_t f_tt = 0;
  int32_t d_v = 0;
};
void pack(TrackCell& cell, CellKind kind, const SlowdownCell& slowdown);
SlowdownCell unpack_slowdown(const TrackCell& cell);

// The warning 1200 m before a slowdown: its speed and, when not 0, d_v.
struct SlowdownWarningCell {
  int32_t speed = 0;  // km/h
  int32_t d_v = 0;
};
void pack(TrackCell& cell, const SlowdownWarningCell& warning);
SlowdownWarningCell unpack_slowdown_warning(const TrackCell& cell);

// One of the four cells below a warning: its number, 1 next to the warning;
// the number is stored twice when the slowdown has a d_v.
struct WarningApproachCell {
  int16_t marker = 0;
  bool with_d_v = false;
};
void pack(TrackCell& cell, const WarningApproachCell& approach);
WarningApproachCell unpack_warning_approach(const TrackCell& cell);

// A speed-indicator board: three speeds and the stripes of each side. Each
// pair of speeds is stored as left*20 + right / 5 (rounded), the stripes as
// left*10 + right, so the right side reads back whole only below 100 km/h
// and 10 stripes.
struct SpeedBoardCell {
  int32_t left_a = 0, left_b = 0, left_c = 0;
  int16_t left_stripes = 0;
  int32_t right_a = 0, right_b = 0, right_c = 0;
  int16_t right_stripes = 0;
};
// A packed value that does not fit: the value and the range it left.
struct PackOverflow {
  int64_t value = 0;
  int64_t min = 0;
  int64_t max = 0;
};
// Writes the kind and the speed pairs a, b, c in turn; a pair whose product
// left*20 leaves 32 bits, or whose sum leaves 16 bits, stops the packing
// there (what came before it stays written) and is returned.
std::optional<PackOverflow> pack(TrackCell& cell, const SpeedBoardCell& board);
SpeedBoardCell unpack_speed_board(const TrackCell& cell);

// The last cell of a marked station's zone: the station's record.
struct StationMarkCell {
  int16_t record = 0;
};
void pack(TrackCell& cell, const StationMarkCell& mark);
StationMarkCell unpack_station_mark(const TrackCell& cell);

// A speed point ("abbattimento" with a speed, or added by the walk). Without
// a speed the cell is kSpeedPointEmpty and holds nothing.
struct SpeedPointCell {
  int16_t kmh = 0;
};
void pack(TrackCell& cell, const SpeedPointCell& point);
SpeedPointCell unpack_speed_point(const TrackCell& cell);

// A signboard: the station record that holds its text.
struct SignboardCell {
  int16_t text_record = 0;
};
void pack(TrackCell& cell, const SignboardCell& board);
SignboardCell unpack_signboard(const TrackCell& cell);

// Cell 1's two header values; the cell keeps its kind.
struct HeaderCell {
  int16_t file_mark = 0;
  int16_t check_code = 0;
};
void pack(TrackCell& cell, const HeaderCell& header);
HeaderCell unpack_header(const TrackCell& cell);

// The four values of a cell whose kind names none of them, in file order.
std::array<int16_t, 4> unpack_unknown(const TrackCell& cell);

// Approach codes sit beside any object: 81 to 84 in the four cells before a
// station's mark, (sx*3 + dx)*10 + 1 to 4 in the cells 100 to 400 m before
// a signal.
uint8_t station_approach_code(int cells_before_mark);
uint8_t signal_approach_code(const SignalCell& signal, int hundreds_before);

struct ApproachCode {
  enum class Source { kNone, kStation, kSignal, kUnknown };
  Source source = Source::kNone;
  int distance = 0;    // station: cells before the mark; signal: hundreds of metres
  int sx = 0, dx = 0;  // signal only
};
ApproachCode unpack_approach(uint8_t code);

}  // namespace sc

#endif  // SC_MODEL_CELL_LAYOUT_H_
