#include "loader/runtime_failure.h"
#include "loader/train_handlers.h"
#include "model/cell_geometry.h"
#include "model/narrowing.h"

namespace sc {
namespace {

// Slowdowns starting after this get a warning 1200 m before them.
constexpr int32_t kWarnedFrom = 1500;
constexpr int32_t kWarningDistance = 1200;
constexpr int kApproachCells = 4;
// A tempo of 1 to 100 is raised to 101.
constexpr int32_t kMinimumTempo = 101;
constexpr int32_t kTimedSignal = 2;

int32_t index_of(double cell) { return static_cast<int32_t>(cell); }

bool is_free(const CompilerState& state, int32_t cell) {
  return state.cells[static_cast<size_t>(cell)].is_free();
}

}  // namespace

std::optional<ErrorCode> place_signal(CompilerState& state, int32_t position,
                                      const SignalValues& values) {
  const SignalValues& g = values;
  int32_t c = index_of(cell_after(position));
  TrackCell& cell = state.cells[static_cast<size_t>(c)];
  if (!cell.is_free()) return ErrorCode::kSignalTaken;
  // Packed values keep their low 16 bits.
  int64_t code = int64_t{g.sx} * 3 + g.dx;
  cell.kind = kSignal;
  cell.valueD = low16(int64_t{g.rapp} * 10 + code);
  cell.valueA = low16(int64_t{g.s1} * 10 + g.d1);
  cell.valueB = low16(int64_t{g.s2} * 10 + g.d2);
  cell.valueC = low16(int64_t{g.s3} * 10 + g.d3);
  int32_t tempo = g.tempo >= 1 && g.tempo <= 100 ? kMinimumTempo : g.tempo;
  cell.signalTime = g.sx == kTimedSignal ? low8(tempo) : 0;
  for (int k = 1; k <= kApproachCells; ++k) {
    int32_t before = c - 2 * k;  // 100, 200, 300, 400 m before the signal
    if (before >= 0) state.cells[static_cast<size_t>(before)].approachCode = low8(code * 10 + k);
  }
  return std::nullopt;
}

std::optional<ErrorCode> place_slowdown(CompilerState& state, int32_t position,
                                        const SlowdownValues& values) {
  int32_t v = values.speed;
  int32_t f_tt = values.f_tt;
  int32_t d_v = values.d_v;
  bool warned = position > kWarnedFrom;
  int32_t s = index_of(cell_after(position));
  int32_t e = index_of(cell_after(add32(position, values.length)));
  int32_t w = warned ? index_of(cell_after(position - kWarningDistance)) : 0;
  // Only a warned slowdown has the approach cells before its warning.
  int32_t f_ta = warned ? values.f_ta : 0;
  if (warned && !is_free(state, w)) return ErrorCode::kWarningTaken;
  if (!is_free(state, s)) return ErrorCode::kSlowdownStartTaken;
  if (!is_free(state, e)) return ErrorCode::kSlowdownEndTaken;
  CellArray& cells = state.cells;
  TrackCell& end = cells[static_cast<size_t>(e)];
  TrackCell& start = cells[static_cast<size_t>(s)];
  end.kind = kSlowdownEnd;
  if (d_v != 0) end.valueB = low16(d_v);
  start.kind = kSlowdownStart;
  if (d_v != 0) start.valueB = low16(d_v);
  if (warned) {
    TrackCell& warning = cells[static_cast<size_t>(w)];
    warning.kind = kSlowdownWarning;
    if (d_v != 0) warning.valueB = low16(d_v);
    warning.valueA = low16(v);
  }
  start.valueA = low16(v);
  start.valueC = low16(f_tt);
  end.valueA = low16(v);
  end.valueC = low16(f_tt);
  if (f_ta == 0) return std::nullopt;
  int32_t h = index_of(cell_of(position - kWarningDistance));
  for (int i = 0; i < kApproachCells; ++i) {
    if (!is_free(state, h - i)) return ErrorCode::kWarningApproachTaken;
  }
  for (int i = 0; i < kApproachCells; ++i) {
    TrackCell& cell = cells[static_cast<size_t>(h - i)];
    cell.kind = kWarningApproach;
    cell.valueA = static_cast<int16_t>(i + 1);
    if (d_v != 0) cell.valueB = static_cast<int16_t>(i + 1);
  }
  return std::nullopt;
}

Next signal_line(LoadContext& ctx) {
  int32_t v[11];
  for (int32_t& value : v) value = ctx.in().read_int32();
  int32_t position = v[0];
  if (beyond_cells(position, kObjectMargin, ctx.state.cellUpper) || cell_after(position) < 0) {
    return ctx.beyond_end(position);
  }
  SignalValues values{v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9], v[10]};
  return ctx.after_placing(place_signal(ctx.state, position, values), position);
}

Next slowdown_line(LoadContext& ctx) {
  int32_t v[6];
  for (int32_t& value : v) value = ctx.in().read_int32();
  int32_t x = v[0];
  int32_t upper = ctx.state.cellUpper;
  if (beyond_cells(x, kObjectMargin, upper) || cell_after(x) < 0) return ctx.beyond_end(x);
  double end_cell = cell_after(add32(x, v[2]));
  if (end_cell < 0 || end_cell > upper) return ctx.beyond_end(x);
  SlowdownValues values{v[1], v[2], v[3], v[4], v[5]};
  return ctx.after_placing(place_slowdown(ctx.state, x, values), x);
}

Next reduction_line(LoadContext& ctx) {
  int32_t p = ctx.in().read_int32();
  int32_t speed = ctx.in().read_int32();
  if (beyond_cells(p, kObjectMargin, ctx.state.cellUpper) || cell_of(p) < 0) {
    return ctx.beyond_end(p);
  }
  TrackCell& cell = ctx.cell(index_of(cell_of(p)));
  if (!cell.is_free()) return ctx.leave_with(ErrorCode::kReductionTaken, p);
  if (speed > 0) {
    cell.kind = kSpeedPoint;
    cell.valueA = low16(speed);
  } else {
    cell.kind = kSpeedPointEmpty;
  }
  return Next::kGoOn;
}

}  // namespace sc
