#include <array>

#include "loader/line_handlers.h"
#include "loader/runtime_failure.h"

namespace sc {
namespace {

struct Triple {
  int32_t a = 0;
  int32_t b = 0;
  int32_t c = 0;
};

Triple take(const StationRecord& r) { return {r.zoneStart, r.zoneEnd, r.position}; }

void put(StationRecord& r, const Triple& t) {
  r.zoneStart = t.a;
  r.zoneEnd = t.b;
  r.position = t.c;
}

// Each order holds, for records 81, 82 and 83, the index of the triple it
// takes (0: T1, 1: T2, 2: T3), or kZeroed.

// Ordered by a: the strictly largest first, then the larger of the other
// two (the earlier of T1, T2, T3 on a tie). No strict largest: all zero.
ProgressiveSources order_by_start(const std::array<Triple, 3>& t) {
  int top = 0;
  int ties = 0;
  for (int i = 1; i < 3; ++i) {
    if (t[i].a > t[top].a) top = i;
  }
  for (int i = 0; i < 3; ++i) {
    if (t[i].a == t[top].a) ++ties;
  }
  if (ties > 1) return {kZeroed, kZeroed, kZeroed};
  int first = top == 0 ? 1 : 0;
  int second = top == 2 ? 1 : 2;
  if (t[second].a > t[first].a) std::swap(first, second);
  return {top, first, second};
}

// Chosen by the first triple in use (b > 0).
ProgressiveSources order_by_use(const std::array<Triple, 3>& t) {
  if (t[0].b > 0) return {0, 1, 2};
  if (t[1].b > 0) return {1, 2, 0};
  if (t[2].b > 0) return {2, 1, 0};
  return {kZeroed, kZeroed, kZeroed};
}

}  // namespace

ProgressiveSources order_progressives(CompilerState& state) {
  StationTable& st = state.stations;
  // T1, T2, T3: the "uno", "due" and "tre" lines.
  std::array<Triple, 3> t = {take(st[kProgressiveUnoRecord]), take(st[kProgressiveDueRecord]),
                             take(st[kProgressiveTreRecord])};
  int32_t sum = add32(add32(t[0].a, t[1].a), t[2].a);
  ProgressiveSources order = sum != 0 ? order_by_start(t) : order_by_use(t);
  const int records[3] = {kProgressiveTreRecord, kProgressiveDueRecord, kProgressiveUnoRecord};
  for (int i = 0; i < 3; ++i) put(st[records[i]], order[i] == kZeroed ? Triple{} : t[order[i]]);
  // A c of 1 asks for 100 m more in b.
  for (int record : records) {
    if (st[record].position == 1) st[record].zoneEnd = add32(st[record].zoneEnd, 100);
  }
  return order;
}

}  // namespace sc
