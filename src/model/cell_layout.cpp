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
  cell.value_d = low16(int64_t{s.rapp} * kDigitBase + signal_code(s));
  cell.value_a = low16(int64_t{s.s1} * kDigitBase + s.d1);
  cell.value_b = low16(int64_t{s.s2} * kDigitBase + s.d2);
  cell.value_c = low16(int64_t{s.s3} * kDigitBase + s.d3);
  cell.signal_time = s.sx == kTimedSignal ? low8(s.tempo) : 0;
}

SignalCell unpack_signal(const TrackCell& cell) {
  SignalCell s;
  int code = cell.value_d % kDigitBase;
  s.sx = code / 3;
  s.dx = code % 3;
  s.rapp = cell.value_d / kDigitBase;
  s.s1 = cell.value_a / kDigitBase;
  s.s2 = cell.value_b / kDigitBase;
  s.s3 = cell.value_c / kDigitBase;
  s.d1 = cell.value_a % kDigitBase;
  s.d2 = cell.value_b % kDigitBase;
  s.d3 = cell.value_c % kDigitBase;
  s.tempo = cell.signal_time;
  return s;
}

void pack(TrackCell& cell, CellKind kind, const SlowdownCell& slowdown) {
  cell.kind = kind;
  if (slowdown.d_v != 0) cell.value_b = low16(slowdown.d_v);
  cell.value_a = low16(slowdown.speed);
  cell.value_c = low16(slowdown.f_tt);
}

SlowdownCell unpack_slowdown(const TrackCell& cell) {
  return {cell.value_a, cell.value_c, cell.value_b};
}

void pack(TrackCell& cell, const SlowdownWarningCell& warning) {
  cell.kind = kSlowdownWarning;
  if (warning.d_v != 0) cell.value_b = low16(warning.d_v);
  cell.value_a = low16(warning.speed);
}

SlowdownWarningCell unpack_slowdown_warning(const TrackCell& cell) {
  return {cell.value_a, cell.value_b};
}

void pack(TrackCell& cell, const WarningApproachCell& approach) {
  cell.kind = kWarningApproach;
  cell.value_a = approach.marker;
  if (approach.with_d_v) cell.value_b = approach.marker;
}

WarningApproachCell unpack_warning_approach(const TrackCell& cell) {
  return {cell.value_a, cell.value_b != 0};
}

std::optional<PackOverflow> pack(TrackCell& cell, const SpeedBoardCell& board) {
  cell.kind = kSpeedBoard;
  if (auto o = board_speed(board.left_a, board.right_a, cell.value_a)) return o;
  if (auto o = board_speed(board.left_b, board.right_b, cell.value_b)) return o;
  if (auto o = board_speed(board.left_c, board.right_c, cell.value_c)) return o;
  cell.value_d = low16(int32_t{board.left_stripes} * kDigitBase + board.right_stripes);
  return std::nullopt;
}

SpeedBoardCell unpack_speed_board(const TrackCell& cell) {
  SpeedBoardCell b;
  b.left_a = left_speed(cell.value_a);
  b.left_b = left_speed(cell.value_b);
  b.left_c = left_speed(cell.value_c);
  b.right_a = right_speed(cell.value_a);
  b.right_b = right_speed(cell.value_b);
  b.right_c = right_speed(cell.value_c);
  b.left_stripes = static_cast<int16_t>(cell.value_d / kDigitBase);
  b.right_stripes = static_cast<int16_t>(cell.value_d % kDigitBase);
  return b;
}

void pack(TrackCell& cell, const StationMarkCell& mark) {
  cell.kind = kStationMark;
  cell.value_a = mark.record;
}

StationMarkCell unpack_station_mark(const TrackCell& cell) { return {cell.value_a}; }

void pack(TrackCell& cell, const SpeedPointCell& point) {
  cell.kind = kSpeedPoint;
  cell.value_a = point.kmh;
}

SpeedPointCell unpack_speed_point(const TrackCell& cell) { return {cell.value_a}; }

void pack(TrackCell& cell, const SignboardCell& board) {
  cell.kind = kSignboard;
  cell.value_a = board.text_record;
}

SignboardCell unpack_signboard(const TrackCell& cell) { return {cell.value_a}; }

void pack(TrackCell& cell, const HeaderCell& header) {
  cell.value_a = header.file_mark;
  cell.value_b = header.check_code;
}

HeaderCell unpack_header(const TrackCell& cell) { return {cell.value_a, cell.value_b}; }

std::array<int16_t, 4> unpack_unknown(const TrackCell& cell) {
  return {cell.value_a, cell.value_b, cell.value_c, cell.value_d};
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
