// The railway's own kilometre posts along the route, from the three
// kilometre-post segments of the station file. Each segment in use gives the
// post at its start, and from there the posts fall by a metre a metre as the
// route goes on, until the next segment starts; this is how the driver's
// documents read them (the built-in slowdown at 10650 m lies after post
// 89+350, the segment giving 100+000 at 0).
#ifndef SC_TOOLS_VIEWS_KILOMETRE_POSTS_H_
#define SC_TOOLS_VIEWS_KILOMETRE_POSTS_H_

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/compiler_state.h"
#include "model/reading_text.h"

namespace sc {

struct PostSegment {
  int32_t from = 0;  // metres along the route
  int32_t post = 0;  // the post there, in metres, as the author wrote it
  int record = 0;    // the station record that holds the segment
};

// The segments in use, in route order. A segment is in use when the post the
// author wrote is above 0: the loader adds 100 m to the stored post when the
// segment's flag is 1, and that is taken off again here.
std::vector<PostSegment> post_segments(const StationTable& stations);

// The post at `metre`, in metres; nullopt before the first segment.
std::optional<int64_t> post_at(const std::vector<PostSegment>& segments, double metre);

}  // namespace sc

#endif  // SC_TOOLS_VIEWS_KILOMETRE_POSTS_H_
