#include "loader/line_handlers.h"
#include "loader/runtime_failure.h"
#include "model/cell_geometry.h"
#include "model/narrowing.h"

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

void place_mountain(CompilerState& state, int32_t start, int32_t end, int32_t kind) {
  bool posts = false;
  if (kind > kPostedKindOffset) {
    kind -= kPostedKindOffset;
    posts = true;
  }
  int32_t slot = ++state.mountainCount;
  state.mountainStarts[static_cast<size_t>(slot)] = start;
  state.mountainEnds[static_cast<size_t>(slot)] = end;
  if (slot > 1 &&
      sub32(start, state.mountainEnds[static_cast<size_t>(slot - 1)]) <= kJoinedSpanGap) {
    kind = kJoinedSpanKind;
  }
  auto first = static_cast<int32_t>(cell_of(start));
  auto last = static_cast<int32_t>(cell_before(end));
  for (int32_t i = first; i <= last; ++i) {
    TrackCell& cell = state.cells[static_cast<size_t>(i)];
    cell.sceneryCode = low8(kind);
    int32_t n = i - first + 1;
    if (posts && n % kPostSpacing == 0 && cell.kind == kFree) cell.kind = kMountainPost;
  }
}

Next mountain_line(LoadContext& ctx) {
  int32_t start = ctx.in().read_int32();
  int32_t end = ctx.in().read_int32();
  int32_t kind = ctx.in().read_int32();
  int32_t upper = ctx.state.cellUpper;
  if (beyond_cells(start, kObjectMargin, upper)) return ctx.beyond_end(start);
  if (cell_of(start) < 0 || cell_before(end) > upper) {
    return ctx.beyond_end(start);
  }
  if (ctx.state.mountainCount >= kMountainSlots) {
    return ctx.leave_with(ErrorCode::kTooManyMountains, start);
  }
  place_mountain(ctx.state, start, end, kind);
  return Next::kGoOn;
}

std::optional<ErrorCode> place_speed_board(CompilerState& state, int32_t position,
                                           const SpeedBoardValues& values) {
  const SpeedBoardValues& b = values;
  TrackCell& cell = state.cells[static_cast<size_t>(cell_after(position))];
  if (!cell.is_free()) return ErrorCode::kBoardTaken;
  cell.kind = kSpeedBoard;
  cell.valueA = pack_speeds(b.left_a, b.right_a);
  cell.valueB = pack_speeds(b.left_b, b.right_b);
  cell.valueC = pack_speeds(b.left_c, b.right_c);
  cell.valueD = low16(int32_t{b.left_stripes} * 10 + b.right_stripes);
  return std::nullopt;
}

Next board_line(LoadContext& ctx) {
  int32_t v[9];
  for (int32_t& value : v) value = ctx.in().read_int32();
  int32_t position = v[0];
  if (beyond_cells(position, kObjectMargin, ctx.state.cellUpper) || cell_after(position) < 0) {
    return ctx.beyond_end(position);
  }
  SpeedBoardValues values{v[1], v[2], v[3], to_int16(v[4]), v[5], v[6], v[7], to_int16(v[8])};
  return ctx.after_placing(place_speed_board(ctx.state, position, values), position);
}

Next signboard_line(LoadContext& ctx) {
  int32_t position = ctx.in().read_int32();
  ctx.currentLine = ctx.in().read_text();
  if (beyond_cells(position, kObjectMargin, ctx.state.cellUpper) || cell_after(position) < 0) {
    return ctx.beyond_end(position);
  }
  if (ctx.signboardRecord < 0) return ctx.leave_with(ErrorCode::kNoSignboardRecord, position);
  TrackCell& cell = ctx.cell(static_cast<int32_t>(cell_after(position)));
  if (!cell.is_free()) return ctx.leave_with(ErrorCode::kSignboardTaken, position);
  cell.kind = kSignboard;
  cell.valueA = static_cast<int16_t>(ctx.signboardRecord);
  ctx.record_at(ctx.signboardRecord).name = ctx.currentLine;
  --ctx.signboardRecord;
  return Next::kGoOn;
}

}  // namespace sc
