#include "model/cell_layout.h"

#include "model/narrowing.h"

namespace sc {
namespace {

// Speed boards: the left speed times 20 plus a fifth of the right speed.
constexpr int32_t kLeftSpeedFactor = 20;
constexpr int32_t kRightSpeedUnit = 5;
// Two digits in one value: tens and units.
constexpr int32_t kDigitBase = 10;
// Stations write 81 to 84 into the four cells before their mark.
constexpr int kStationApproachBase = 80;
constexpr int kApproachCells = 4;

int64_t signal_code(const SignalCell& s) { return int64_t{s.sx} * 3 + s.dx; }

// left * 20 + right / 5, rounded; the product is taken in 32 bits.
std::optional<PackOverflow> board_speed(int32_t left, int32_t right, int16_t& out) {
  int64_t product = int64_t{left} * kLeftSpeedFactor;
  if (product < INT32_MIN || product > INT32_MAX)
    return PackOverflow{product, INT32_MIN, INT32_MAX};
  double rounded =
      round_half_even(right / static_cast<double>(kRightSpeedUnit) + static_cast<double>(product));
  if (rounded < INT16_MIN || rounded > INT16_MAX) {
    return PackOverflow{static_cast<int64_t>(rounded), INT16_MIN, INT16_MAX};
  }
  out = static_cast<int16_t>(rounded);
  return std::nullopt;
}

int32_t left_speed(int16_t v) { return v / kLeftSpeedFactor; }
int32_t right_speed(int16_t v) { return v % kLeftSpeedFactor * kRightSpeedUnit; }

}  // namespace

void pack(TrackCell& cell, const SignalCell& s) {
  cell.kind = kSignal;
  cell.valueD = low16(int64_t{s.rapp} * kDigitBase + signal_code(s));
  cell.valueA = low16(int64_t{s.s1} * kDigitBase + s.d1);
  cell.valueB = low16(int64_t{s.s2} * kDigitBase + s.d2);
  cell.valueC = low16(int64_t{s.s3} * kDigitBase + s.d3);
  cell.signalTime = s.sx == kTimedSignal ? low8(s.tempo) : 0;
}

SignalCell unpack_signal(const TrackCell& cell) {
  SignalCell s;
  int code = cell.valueD % kDigitBase;
  s.sx = code / 3;
  s.dx = code % 3;
  s.rapp = cell.valueD / kDigitBase;
  s.s1 = cell.valueA / kDigitBase;
  s.s2 = cell.valueB / kDigitBase;
  s.s3 = cell.valueC / kDigitBase;
  s.d1 = cell.valueA % kDigitBase;
  s.d2 = cell.valueB % kDigitBase;
  s.d3 = cell.valueC % kDigitBase;
  s.tempo = cell.signalTime;
  return s;
}

void pack(TrackCell& cell, CellKind kind, const SlowdownCell& slowdown) {
  cell.kind = kind;
  if (slowdown.d_v != 0) cell.valueB = low16(slowdown.d_v);
  cell.valueA = low16(slowdown.speed);
  cell.valueC = low16(slowdown.f_tt);
}

SlowdownCell unpack_slowdown(const TrackCell& cell) {
  return {cell.valueA, cell.valueC, cell.valueB};
}

void pack(TrackCell& cell, const SlowdownWarningCell& warning) {
  cell.kind = kSlowdownWarning;
  if (warning.d_v != 0) cell.valueB = low16(warning.d_v);
  cell.valueA = low16(warning.speed);
}

SlowdownWarningCell unpack_slowdown_warning(const TrackCell& cell) {
  return {cell.valueA, cell.valueB};
}

void pack(TrackCell& cell, const WarningApproachCell& approach) {
  cell.kind = kWarningApproach;
  cell.valueA = approach.marker;
  if (approach.with_d_v) cell.valueB = approach.marker;
}

WarningApproachCell unpack_warning_approach(const TrackCell& cell) {
  return {cell.valueA, cell.valueB != 0};
}

std::optional<PackOverflow> pack(TrackCell& cell, const SpeedBoardCell& board) {
  cell.kind = kSpeedBoard;
  if (auto o = board_speed(board.left_a, board.right_a, cell.valueA)) return o;
  if (auto o = board_speed(board.left_b, board.right_b, cell.valueB)) return o;
  if (auto o = board_speed(board.left_c, board.right_c, cell.valueC)) return o;
  cell.valueD = low16(int32_t{board.left_stripes} * kDigitBase + board.right_stripes);
  return std::nullopt;
}

SpeedBoardCell unpack_speed_board(const TrackCell& cell) {
  SpeedBoardCell b;
  b.left_a = left_speed(cell.valueA);
  b.left_b = left_speed(cell.valueB);
  b.left_c = left_speed(cell.valueC);
  b.right_a = right_speed(cell.valueA);
  b.right_b = right_speed(cell.valueB);
  b.right_c = right_speed(cell.valueC);
  b.left_stripes = static_cast<int16_t>(cell.valueD / kDigitBase);
  b.right_stripes = static_cast<int16_t>(cell.valueD % kDigitBase);
  return b;
}

void pack(TrackCell& cell, const StationMarkCell& mark) {
  cell.kind = kStationMark;
  cell.valueA = mark.record;
}

StationMarkCell unpack_station_mark(const TrackCell& cell) { return {cell.valueA}; }

void pack(TrackCell& cell, const SpeedPointCell& point) {
  cell.kind = kSpeedPoint;
  cell.valueA = point.kmh;
}

SpeedPointCell unpack_speed_point(const TrackCell& cell) { return {cell.valueA}; }

void pack(TrackCell& cell, const SignboardCell& board) {
  cell.kind = kSignboard;
  cell.valueA = board.text_record;
}

SignboardCell unpack_signboard(const TrackCell& cell) { return {cell.valueA}; }

void pack(TrackCell& cell, const HeaderCell& header) {
  cell.valueA = header.file_mark;
  cell.valueB = header.check_code;
}

HeaderCell unpack_header(const TrackCell& cell) { return {cell.valueA, cell.valueB}; }

std::array<int16_t, 4> unpack_unknown(const TrackCell& cell) {
  return {cell.valueA, cell.valueB, cell.valueC, cell.valueD};
}

uint8_t station_approach_code(int cells_before_mark) {
  return static_cast<uint8_t>(kStationApproachBase + cells_before_mark);
}

uint8_t signal_approach_code(const SignalCell& signal, int hundreds_before) {
  return low8(signal_code(signal) * kDigitBase + hundreds_before);
}

ApproachCode unpack_approach(uint8_t code) {
  ApproachCode a;
  if (code == 0) return a;
  if (code > kStationApproachBase && code <= kStationApproachBase + kApproachCells) {
    a.source = ApproachCode::Source::kStation;
    a.distance = code - kStationApproachBase;
    return a;
  }
  int k = code % kDigitBase;
  int signal = code / kDigitBase;
  if (k >= 1 && k <= kApproachCells) {
    a.source = ApproachCode::Source::kSignal;
    a.distance = k;
    a.sx = signal / 3;
    a.dx = signal % 3;
    return a;
  }
  a.source = ApproachCode::Source::kUnknown;
  return a;
}

}  // namespace sc
