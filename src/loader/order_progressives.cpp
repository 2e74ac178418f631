#include "loader/order_progressives.h"

#include <array>

#include "loader/runtime_failure.h"
#include "model/record_layout.h"

namespace sc {
namespace {

using Triple = ProgressiveData;

// Each order holds, for records 81, 82 and 83, the index of the triple it
// takes (0: T1, 1: T2, 2: T3), or kZeroed.

// Ordered by start: the strictly largest first, then the larger of the other
// two (the earlier of T1, T2, T3 on a tie). No strict largest: all zero.
ProgressiveSources order_by_start(const std::array<Triple, 3>& t) {
  int top = 0;
  int ties = 0;
  for (int i = 1; i < 3; ++i) {
    if (t[i].start > t[top].start) top = i;
  }
  for (int i = 0; i < 3; ++i) {
    if (t[i].start == t[top].start) ++ties;
  }
  if (ties > 1) return {kZeroed, kZeroed, kZeroed};
  int first = top == 0 ? 1 : 0;
  int second = top == 2 ? 1 : 2;
  if (t[second].start > t[first].start) std::swap(first, second);
  return {top, first, second};
}

// Chosen by the first triple in use (post > 0).
ProgressiveSources order_by_use(const std::array<Triple, 3>& t) {
  if (t[0].post > 0) return {0, 1, 2};
  if (t[1].post > 0) return {1, 2, 0};
  if (t[2].post > 0) return {2, 1, 0};
  return {kZeroed, kZeroed, kZeroed};
}

}  // namespace

ProgressiveSources order_progressives(CompilerState& state) {
  StationTable& st = state.stations;
  // T1, T2, T3: the "uno", "due" and "tre" lines.
  std::array<Triple, 3> t = {unpack_progressive(st[kProgressiveUnoRecord]),
                             unpack_progressive(st[kProgressiveDueRecord]),
                             unpack_progressive(st[kProgressiveTreRecord])};
  int32_t sum = add32(add32(t[0].start, t[1].start), t[2].start);
  ProgressiveSources order = sum != 0 ? order_by_start(t) : order_by_use(t);
  const int records[3] = {kProgressiveTreRecord, kProgressiveDueRecord, kProgressiveUnoRecord};
  for (int i = 0; i < 3; ++i) pack(st[records[i]], order[i] == kZeroed ? Triple{} : t[order[i]]);
  // An add of 1 asks for 100 m more in the post.
  for (int record : records) {
    ProgressiveData p = unpack_progressive(st[record]);
    if (p.add != 1) continue;
    p.post = add32(p.post, 100);
    pack(st[record], p);
  }
  return order;
}

}  // namespace sc
