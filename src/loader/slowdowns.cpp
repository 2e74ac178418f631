#include "loader/slowdowns.h"

#include "loader/runtime_failure.h"
#include "model/cell_geometry.h"
#include "model/cell_layout.h"
#include "model/narrowing.h"

namespace sc {
namespace {

// Slowdowns starting after this get a warning 1200 m before them.
constexpr int32_t kWarnedFrom = 1500;
constexpr int32_t kWarningDistance = 1200;
constexpr int kApproachCells = 4;

int32_t index_of(double cell) { return static_cast<int32_t>(cell); }

bool is_free(const CompilerState& state, int32_t cell) {
  return state.cells[static_cast<size_t>(cell)].is_free();
}

// The warning cell of a slowdown from x on; its four approach cells lie below it.
int32_t warning_cell(int32_t x) { return index_of(cell_after(x - kWarningDistance)); }

// The cell whose occupant stopped a slowdown with `code`.
int32_t blocked_cell(const CompilerState& state, ErrorCode code, int32_t x, int32_t l) {
  if (code == ErrorCode::kWarningTaken) return warning_cell(x);
  if (code == ErrorCode::kSlowdownStartTaken) return index_of(cell_after(x));
  if (code == ErrorCode::kSlowdownEndTaken) return index_of(cell_after(x + l));
  int32_t h = index_of(round_half_even((x - kWarningDistance) / 50.0));
  for (int i = 0; i < kApproachCells; ++i) {
    if (h - i >= 0 && !is_free(state, h - i)) return h - i;
  }
  return h;
}

}  // namespace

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
  SlowdownCell ends{v, f_tt, d_v};
  pack(cells[static_cast<size_t>(e)], kSlowdownEnd, ends);
  pack(cells[static_cast<size_t>(s)], kSlowdownStart, ends);
  if (warned) pack(cells[static_cast<size_t>(w)], SlowdownWarningCell{v, d_v});
  if (f_ta == 0) return std::nullopt;
  int32_t h = index_of(cell_of(position - kWarningDistance));
  for (int i = 0; i < kApproachCells; ++i) {
    if (!is_free(state, h - i)) return ErrorCode::kWarningApproachTaken;
  }
  for (int i = 0; i < kApproachCells; ++i) {
    pack(cells[static_cast<size_t>(h - i)],
         WarningApproachCell{static_cast<int16_t>(i + 1), d_v != 0});
  }
  return std::nullopt;
}

Next slowdown_record(LoadContext& ctx, const std::string& /*item*/) {
  int32_t v[6];
  for (int32_t& value : v) value = ctx.in().read_int32();
  int32_t x = v[0];
  int32_t upper = ctx.state.cell_upper;
  if (beyond_cells(x, kObjectMargin, upper) || cell_after(x) < 0) return ctx.beyond_end(x);
  double end_cell = cell_after(add32(x, v[2]));
  if (end_cell < 0 || end_cell > upper) return ctx.beyond_end(x);
  SlowdownValues values{v[1], v[2], v[3], v[4], v[5]};
  std::optional<ErrorCode> refused = place_slowdown(ctx.state, x, values);
  int32_t blocked = refused ? blocked_cell(ctx.state, *refused, x, v[2]) : -1;
  Next next = ctx.after_placing(refused, x, blocked);
  if (next != Next::kGoOn) return next;
  // Wide enough for the approach cells below the warning, whatever the rounding.
  ctx.claim(x > kWarnedFrom ? warning_cell(x) - kApproachCells - 1 : index_of(cell_after(x)),
            static_cast<int32_t>(end_cell));
  return Next::kGoOn;
}

}  // namespace sc
