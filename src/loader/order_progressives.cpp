#include <array>

#include "loader/line_handlers.h"
#include "loader/runtime_failure.h"
#include "model/record_layout.h"

namespace sc {
namespace {

using Triple = ProgressiveData;

// Ordered by start: the strictly largest first, then the larger of the other
// two (the earlier of T1, T2, T3 on a tie). No strict largest: all zero.
std::array<Triple, 3> order_by_start(const std::array<Triple, 3>& t) {
  int top = 0;
  int ties = 0;
  for (int i = 1; i < 3; ++i) {
    if (t[i].start > t[top].start) top = i;
  }
  for (int i = 0; i < 3; ++i) {
    if (t[i].start == t[top].start) ++ties;
  }
  if (ties > 1) return {};
  int first = top == 0 ? 1 : 0;
  int second = top == 2 ? 1 : 2;
  if (t[second].start > t[first].start) std::swap(first, second);
  return {t[top], t[first], t[second]};
}

// Chosen by the first triple in use (post > 0).
std::array<Triple, 3> order_by_use(const std::array<Triple, 3>& t) {
  if (t[0].post > 0) return {t[0], t[1], t[2]};
  if (t[1].post > 0) return {t[1], t[2], t[0]};
  if (t[2].post > 0) return {t[2], t[1], t[0]};
  return {};
}

}  // namespace

void order_progressives(CompilerState& state) {
  StationTable& st = state.stations;
  // T1, T2, T3: the "uno", "due" and "tre" lines.
  std::array<Triple, 3> t = {unpack_progressive(st[kProgressiveUnoRecord]),
                             unpack_progressive(st[kProgressiveDueRecord]),
                             unpack_progressive(st[kProgressiveTreRecord])};
  int32_t sum = add32(add32(t[0].start, t[1].start), t[2].start);
  std::array<Triple, 3> ordered = sum != 0 ? order_by_start(t) : order_by_use(t);
  const int records[3] = {kProgressiveTreRecord, kProgressiveDueRecord, kProgressiveUnoRecord};
  for (int i = 0; i < 3; ++i) pack(st[records[i]], ordered[i]);
  // An add of 1 asks for 100 m more in the post.
  for (int record : records) {
    ProgressiveData p = unpack_progressive(st[record]);
    if (p.add != 1) continue;
    p.post = add32(p.post, 100);
    pack(st[record], p);
  }
}

}  // namespace sc
