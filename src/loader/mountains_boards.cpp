#include "loader/line_handlers.h"
#include "loader/runtime_failure.h"
#include "model/rounding.h"

namespace sc {
namespace {

// Kinds above this put a post on every fourth cell of the span.
constexpr int32_t kPostedKindOffset = 10;
constexpr int kPostSpacing = 4;
// A span starting this close after the previous one takes kind 3.
constexpr int32_t kJoinedSpanGap = 150;
constexpr int32_t kJoinedSpanKind = 3;

// Left-side speed times 20 plus a fifth of the right-side speed.
int16_t pack_speeds(int32_t left, int32_t right) {
  int32_t product = mul32(left, 20);
  double sum = right / 5.0 + product;
  double rounded = round_half_even(sum);
  if (rounded < INT16_MIN || rounded > INT16_MAX) throw RuntimeFailure();
  return static_cast<int16_t>(rounded);
}

}  // namespace

void memo_montagna(CompilerState& state, int32_t inizio, int32_t fine, int32_t tipo) {
  bool posts = false;
  if (tipo > kPostedKindOffset) {
    tipo -= kPostedKindOffset;
    posts = true;
  }
  int32_t slot = ++state.mountainCount;
  state.mountainStarts[static_cast<size_t>(slot)] = inizio;
  state.mountainEnds[static_cast<size_t>(slot)] = fine;
  if (slot > 1 &&
      sub32(inizio, state.mountainEnds[static_cast<size_t>(slot - 1)]) <= kJoinedSpanGap) {
    tipo = kJoinedSpanKind;
  }
  auto first = static_cast<int32_t>(cell_of(inizio));
  auto last = static_cast<int32_t>(round_half_even(fine / 50.0 - 1.0));
  for (int32_t i = first; i <= last; ++i) {
    TrackCell& cell = state.cells[static_cast<size_t>(i)];
    cell.sceneryCode = low8(tipo);
    int32_t n = i - first + 1;
    if (posts && n % kPostSpacing == 0 && cell.kind == kFree) cell.kind = kMountainPost;
  }
}

Next mountain_line(LoadContext& ctx) {
  int32_t inizio = ctx.in().read_int32();
  int32_t fine = ctx.in().read_int32();
  int32_t tipo = ctx.in().read_int32();
  int32_t upper = ctx.state.cellUpper;
  if (beyond_cells(inizio, kObjectMargin, upper)) return ctx.beyond_end(inizio);
  if (cell_of(inizio) < 0 || round_half_even(fine / 50.0 - 1.0) > upper) {
    return ctx.beyond_end(inizio);
  }
  if (ctx.state.mountainCount >= kMountainSlots) {
    return ctx.leave_with(ErrorCode::kTooManyMountains, inizio);
  }
  memo_montagna(ctx.state, inizio, fine, tipo);
  return Next::kGoOn;
}

void memo_indicatori_v_max(CompilerState& state, int32_t posizione, int32_t vas, int32_t vbs,
                           int32_t vcs, int16_t strisces, int32_t vad, int32_t vbd, int32_t vcd,
                           int16_t strisced) {
  TrackCell& cell = state.cells[static_cast<size_t>(cell_after(posizione))];
  if (!cell.is_free()) {
    state.errorCode = error_number(ErrorCode::kBoardTaken);
    return;
  }
  cell.kind = kSpeedBoard;
  cell.valueA = pack_speeds(vas, vad);
  cell.valueB = pack_speeds(vbs, vbd);
  cell.valueC = pack_speeds(vcs, vcd);
  cell.valueD = low16(int32_t{strisces} * 10 + strisced);
}

Next board_line(LoadContext& ctx) {
  int32_t v[9];
  for (int32_t& value : v) value = ctx.in().read_int32();
  int32_t posizione = v[0];
  if (beyond_cells(posizione, kObjectMargin, ctx.state.cellUpper) || cell_after(posizione) < 0) {
    return ctx.beyond_end(posizione);
  }
  memo_indicatori_v_max(ctx.state, posizione, v[1], v[2], v[3], to_int16(v[4]), v[5], v[6], v[7],
                        to_int16(v[8]));
  if (ctx.state.errorCode > 0) return ctx.leave_with(recorded_error(ctx.state), posizione);
  return Next::kGoOn;
}

Next signboard_line(LoadContext& ctx) {
  int32_t posizione = ctx.in().read_int32();
  ctx.state.currentLine = ctx.in().read_text();
  if (beyond_cells(posizione, kObjectMargin, ctx.state.cellUpper) || cell_after(posizione) < 0) {
    return ctx.beyond_end(posizione);
  }
  if (ctx.signboardRecord < 0) return ctx.leave_with(ErrorCode::kNoSignboardRecord, posizione);
  TrackCell& cell = ctx.cell(static_cast<int32_t>(cell_after(posizione)));
  if (!cell.is_free()) return ctx.leave_with(ErrorCode::kSignboardTaken, posizione);
  cell.kind = kSignboard;
  cell.valueA = static_cast<int16_t>(ctx.signboardRecord);
  ctx.record_at(ctx.signboardRecord).name = ctx.state.currentLine;
  --ctx.signboardRecord;
  return Next::kGoOn;
}

}  // namespace sc
