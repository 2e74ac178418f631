#include "loader/record_checks.h"
#include "loader/runtime_failure.h"
#include "loader/train_handlers.h"
#include "model/rounding.h"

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

// The warning cell of a slowdown from x on; its four approach cells lie below it.
int32_t warning_cell(int32_t x) { return index_of(cell_after(x - kWarningDistance)); }

// The cell whose occupant stopped a slowdown with `code`.
int32_t blocked_cell(const CompilerState& state, int32_t code, int32_t x, int32_t l) {
  if (code == kErrWarningTaken) return warning_cell(x);
  if (code == kErrSlowdownStartTaken) return index_of(cell_after(x));
  if (code == kErrSlowdownEndTaken) return index_of(cell_after(x + l));
  int32_t h = index_of(round_half_even((x - kWarningDistance) / 50.0));
  for (int i = 0; i < kApproachCells; ++i) {
    if (h - i >= 0 && !is_free(state, h - i)) return h - i;
  }
  return h;
}

// Approach codes below cell 0 are left out.
void warn_lost_approach(LoadContext& ctx, int32_t c) {
  int lost = 0;
  for (int k = 1; k <= kApproachCells; ++k) lost += c - 2 * k < 0 ? 1 : 0;
  if (lost == 0) return;
  ctx.warn(kWarnOutsideCells, std::to_string(lost) + " of the signal's " +
                                  std::to_string(kApproachCells) +
                                  " approach codes would lie before the start of the line "
                                  "and are left out",
           1);
}

}  // namespace

void memo_segnale(CompilerState& state, int32_t posizione, int32_t& sx, int32_t& s1, int32_t& s2,
                  int32_t& s3, int32_t& rapp, int32_t& dx, int32_t& d1, int32_t& d2, int32_t& d3,
                  int32_t& tempo) {
  int32_t c = index_of(cell_after(posizione));
  TrackCell& cell = state.cells[static_cast<size_t>(c)];
  if (!cell.is_free()) {
    state.errorCode = kErrSignalTaken;
    return;
  }
  // Packed values keep their low 16 bits.
  int64_t code = int64_t{sx} * 3 + dx;
  cell.kind = kSignal;
  cell.valueD = low16(int64_t{rapp} * 10 + code);
  cell.valueA = low16(int64_t{s1} * 10 + d1);
  cell.valueB = low16(int64_t{s2} * 10 + d2);
  cell.valueC = low16(int64_t{s3} * 10 + d3);
  if (tempo >= 1 && tempo <= 100) tempo = kMinimumTempo;
  cell.signalTime = sx == kTimedSignal ? low8(tempo) : 0;
  for (int k = 1; k <= kApproachCells; ++k) {
    int32_t before = c - 2 * k;  // 100, 200, 300, 400 m before the signal
    if (before >= 0) state.cells[static_cast<size_t>(before)].approachCode = low8(code * 10 + k);
  }
}

void memo_rallentamento(CompilerState& state, int32_t x, int32_t& v, int32_t& l, int32_t& f_tt,
                        int32_t f_ta, int32_t& d_v) {
  bool warned = x > kWarnedFrom;
  int32_t s = index_of(cell_after(x));
  int32_t e = index_of(cell_after(add32(x, l)));
  int32_t w = warned ? index_of(cell_after(x - kWarningDistance)) : 0;
  if (!warned) f_ta = 0;
  if (warned && !is_free(state, w)) {
    state.errorCode = kErrWarningTaken;
    return;
  }
  if (!is_free(state, s)) {
    state.errorCode = kErrSlowdownStartTaken;
    return;
  }
  if (!is_free(state, e)) {
    state.errorCode = kErrSlowdownEndTaken;
    return;
  }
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
  if (f_ta == 0) return;
  int32_t h = index_of(round_half_even((x - kWarningDistance) / 50.0));
  for (int i = 0; i < kApproachCells; ++i) {
    if (!is_free(state, h - i)) {
      state.errorCode = kErrWarningApproachTaken;
      return;
    }
  }
  for (int i = 0; i < kApproachCells; ++i) {
    TrackCell& cell = cells[static_cast<size_t>(h - i)];
    cell.kind = kWarningApproach;
    cell.valueA = static_cast<int16_t>(i + 1);
    if (d_v != 0) cell.valueB = static_cast<int16_t>(i + 1);
  }
}

Next signal_line(LoadContext& ctx) {
  int32_t v[11];
  for (int32_t& value : v) value = ctx.in().read_int32();
  int32_t posizione = v[0];
  if (beyond_cells(posizione, kObjectMargin, ctx.state.cellUpper) || cell_after(posizione) < 0) {
    return ctx.beyond_end(posizione);
  }
  memo_segnale(ctx.state, posizione, v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9], v[10]);
  int32_t c = index_of(cell_after(posizione));
  if (ctx.state.errorCode > 0) return ctx.leave_on_cell(ctx.state.errorCode, posizione, c);
  ctx.claim(c);
  warn_lost_approach(ctx, c);
  return Next::kGoOn;
}

Next slowdown_line(LoadContext& ctx) {
  int32_t v[6];
  for (int32_t& value : v) value = ctx.in().read_int32();
  int32_t x = v[0];
  int32_t upper = ctx.state.cellUpper;
  if (beyond_cells(x, kObjectMargin, upper) || cell_after(x) < 0) return ctx.beyond_end(x);
  double end_cell = cell_after(add32(x, v[2]));
  if (end_cell < 0 || end_cell > upper) return ctx.beyond_end(x);
  int32_t code_before = ctx.state.errorCode;
  memo_rallentamento(ctx.state, x, v[1], v[2], v[3], v[4], v[5]);
  if (ctx.state.errorCode > 0) {
    int32_t cell = ctx.state.errorCode != code_before
                       ? blocked_cell(ctx.state, ctx.state.errorCode, x, v[2])
                       : -1;
    return ctx.leave_on_cell(ctx.state.errorCode, x, cell);
  }
  // Wide enough for the approach cells below the warning, whatever the rounding.
  ctx.claim(x > kWarnedFrom ? warning_cell(x) - kApproachCells - 1 : index_of(cell_after(x)),
            static_cast<int32_t>(end_cell));
  return Next::kGoOn;
}

Next reduction_line(LoadContext& ctx) {
  int32_t p = ctx.in().read_int32();
  int32_t speed = ctx.in().read_int32();
  if (beyond_cells(p, kObjectMargin, ctx.state.cellUpper) || cell_of(p) < 0) {
    return ctx.beyond_end(p);
  }
  int32_t index = index_of(cell_of(p));
  TrackCell& cell = ctx.cell(index);
  if (!cell.is_free()) return ctx.leave_on_cell(kErrReductionTaken, p, index);
  if (speed > 0) {
    cell.kind = kSpeedPoint;
    cell.valueA = low16(speed);
  } else {
    cell.kind = kSpeedPointEmpty;
  }
  ctx.claim(index);
  return Next::kGoOn;
}

}  // namespace sc
