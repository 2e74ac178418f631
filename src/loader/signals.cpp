#include "loader/signals.h"

#include <array>

#include "loader/point_placement.h"
#include "loader/record_checks.h"
#include "loader/runtime_failure.h"

namespace sc {
namespace {

constexpr int kApproachCells = 4;
// A tempo of 1 to 100 is raised to 101.
constexpr int32_t kMinimumTempo = 101;

// A signal placed after an error recorded earlier in the run ends the load.
constexpr PointPlacement kSignalPlacement{kSignal, false, true};

// Approach codes below cell 0 are left out.
void warn_lost_approach(LoadContext& ctx, int32_t c) {
  int lost = 0;
  for (int k = 1; k <= kApproachCells; ++k) lost += c - 2 * k < 0 ? 1 : 0;
  if (lost == 0) return;
  ctx.warn(kWarnOutsideCells,
           std::to_string(lost) + " of the signal's " + std::to_string(kApproachCells) +
               " approach codes would lie before the start of the line "
               "and are left out",
           1);
}

}  // namespace

void write_signal(CompilerState& state, int32_t c, const SignalCell& values) {
  SignalCell signal = values;
  if (signal.tempo >= 1 && signal.tempo <= 100) signal.tempo = kMinimumTempo;
  pack(state.cells[static_cast<size_t>(c)], signal);
  for (int k = 1; k <= kApproachCells; ++k) {
    int32_t before = c - 2 * k;  // 100, 200, 300, 400 m before the signal
    if (before >= 0) {
      state.cells[static_cast<size_t>(before)].approach_code = signal_approach_code(signal, k);
    }
  }
}

Next signal_record(LoadContext& ctx, const std::string& /*item*/) {
  int32_t v[11];
  for (int32_t& value : v) value = ctx.in().read_int32();
  int32_t position = v[0];
  SignalCell values{v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9], v[10]};
  int32_t c = 0;
  std::array<uint8_t, kApproachCells + 1> before{};
  Next next = place_point_object(ctx, position, kSignalPlacement, [&](TrackCell&, int32_t index) {
    c = index;
    for (int k = 1; k <= kApproachCells; ++k) {
      if (c - 2 * k >= 0) before[static_cast<size_t>(k)] = ctx.cell(c - 2 * k).approach_code;
    }
    write_signal(ctx.state, c, values);
  });
  if (next != Next::kGoOn) return next;
  bool warned = false;
  for (int k = 1; k <= kApproachCells; ++k) {
    warned = ctx.note_approach(c - 2 * k, before[static_cast<size_t>(k)], warned) || warned;
  }
  warn_lost_approach(ctx, c);
  return Next::kGoOn;
}

}  // namespace sc
