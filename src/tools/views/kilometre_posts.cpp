#include "tools/views/kilometre_posts.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "model/record_layout.h"

namespace sc {

std::vector<PostSegment> post_segments(const StationTable& stations) {
  std::vector<PostSegment> out;
  for (int record : {kProgressiveTreRecord, kProgressiveDueRecord, kProgressiveUnoRecord}) {
    ProgressiveData p = unpack_progressive(stations[static_cast<size_t>(record)]);
    int64_t written = static_cast<int64_t>(p.post) - (p.add == 1 ? 100 : 0);
    if (written <= 0) continue;
    out.push_back({p.start, static_cast<int32_t>(written), record});
  }
  std::stable_sort(out.begin(), out.end(),
                   [](const PostSegment& a, const PostSegment& b) { return a.from < b.from; });
  return out;
}

std::optional<int64_t> post_at(const std::vector<PostSegment>& segments, double metre) {
  const PostSegment* found = nullptr;
  for (const PostSegment& s : segments) {
    if (s.from <= metre) found = &s;
  }
  if (!found) return std::nullopt;
  return found->post - std::llround(metre - found->from);
}

}  // namespace sc
