// The plan file: every x element, then every y element, each a tag and its
// payload.
#include <algorithm>
#include <cstring>
#include <memory>

#include "model/binary_files.h"
#include "model/byte_writer.h"
#include "platform/atomic_file.h"

namespace sc {
namespace {

// The file is handed on in pieces of at most this size: small enough to stay
// in the processor's cache between being stored and being written.
constexpr size_t kPlanChunkBytes = 64 << 10;
// Nearly every element is a double: eight at a time, tested together.
constexpr size_t kPlanBlock = 8;
constexpr size_t kEmptyElement = 2;
constexpr size_t kInt16Element = 4;
constexpr size_t kDoubleElement = 10;
static_assert(sizeof(PlanTag) == 1);
// Room past a full chunk: one more element, or a block of doubles.
constexpr size_t kRoomAfterChunk = kPlanBlock * kDoubleElement;

size_t element_size(PlanTag tag) {
  if (tag == PlanTag::kInt16) return kInt16Element;
  if (tag == PlanTag::kDouble) return kDoubleElement;
  return kEmptyElement;
}

char* store_plan_element(char* p, PlanTag tag, double value) {
  p = store_u16(p, static_cast<uint16_t>(tag));
  if (tag == PlanTag::kInt16) p = store_i16(p, static_cast<int16_t>(value));
  if (tag == PlanTag::kDouble) p = store_f64(p, value);
  return p;
}

bool all_doubles(const PlanTag* tags) {
  uint64_t eight;
  std::memcpy(&eight, tags, sizeof eight);
  return eight == 0x0101010101010101u * static_cast<uint8_t>(PlanTag::kDouble);
}

// Bytes stored into a buffer and handed on with their offset in the file
// whenever a piece has gathered. Pieces end at multiples of kPlanChunkBytes
// in the file, so that a file system that keeps files in pages (ext4) gets
// whole, aligned pages: pieces that start and end inside pages cost it more
// (a fifth more kernel time for a built-in run written in place).
class PlanPieces {
 public:
  PlanPieces(const PlanSink& sink, size_t offset)
      : sink_(sink),
        offset_(offset),
        buffer_(new char[kPlanChunkBytes + kRoomAfterChunk]),
        p_(buffer_.get()) {}

  // Where the next element goes, and how many bytes fit there: always room
  // for one element at least.
  char* next() { return p_; }
  size_t room() const { return kPlanChunkBytes + kRoomAfterChunk - used(); }
  void stored_up_to(char* p) {
    p_ = p;
    if (used() >= kPlanChunkBytes) hand_on_aligned_piece();
  }
  // Hands on whatever is left.
  void flush() {
    if (used() == 0) return;
    sink_(offset_, std::string_view(buffer_.get(), used()));
    offset_ += used();
    p_ = buffer_.get();
  }

 private:
  // Up to the next multiple of kPlanChunkBytes; the bytes past it move to
  // the front of the buffer.
  void hand_on_aligned_piece() {
    size_t n = kPlanChunkBytes - offset_ % kPlanChunkBytes;
    sink_(offset_, std::string_view(buffer_.get(), n));
    offset_ += n;
    size_t rest = used() - n;
    std::memmove(buffer_.get(), buffer_.get() + n, rest);
    p_ = buffer_.get() + rest;
  }

  size_t used() const { return static_cast<size_t>(p_ - buffer_.get()); }

  const PlanSink& sink_;
  size_t offset_;
  // Every byte is stored before it is handed on: no need to clear the buffer.
  std::unique_ptr<char[]> buffer_;
  char* p_;
};

template <typename Plan>
size_t metres(const Plan& plan) {
  return static_cast<size_t>(plan.upper()) + 1;
}

// Metres 0 and 1 of a recipe, then the metres its stretches compute.
size_t head_metres(const PlanRecipe& plan) {
  return std::min(metres(plan), static_cast<size_t>(PlanRecipe::kFirstComputed));
}
size_t computed_metres(const PlanRecipe& plan) {
  return static_cast<size_t>(plan.last_computed() + 1 - PlanRecipe::kFirstComputed);
}

size_t half_size(const PlanPoints& plan, int axis) {
  size_t size = 0;
  const PlanTag* tags = plan.tags(axis);
  for (size_t m = 0; m < metres(plan); ++m) size += element_size(tags[m]);
  return size;
}

size_t half_size(const PlanRecipe& plan, int axis) {
  size_t size = 0;
  for (size_t m = 0; m < head_metres(plan); ++m) {
    size += element_size(plan.head_tag(static_cast<int32_t>(m), axis));
  }
  size_t computed = computed_metres(plan);
  return size + computed * kDoubleElement +
         (metres(plan) - head_metres(plan) - computed) * kEmptyElement;
}

void stream_points(const PlanPoints& plan, const PlanSink& sink) {
  PlanPieces out(sink, 0);
  size_t n = metres(plan);
  for (int axis : {kAxisX, kAxisY}) {
    const PlanTag* tags = plan.tags(axis);
    const double* values = plan.values(axis);
    for (size_t m = 0; m < n;) {
      char* p = out.next();
      if (m + kPlanBlock <= n && all_doubles(tags + m)) {
        for (size_t k = 0; k < kPlanBlock; ++k) {
          p = store_plan_element(p, PlanTag::kDouble, values[m + k]);
        }
        m += kPlanBlock;
      } else {
        p = store_plan_element(p, tags[m], values[m]);
        ++m;
      }
      out.stored_up_to(p);
    }
  }
  out.flush();
}

// A computed point's element: the double tag, then the value.
char* store_double_element(char* p, double value) {
  return store_f64(store_u16(p, static_cast<uint16_t>(PlanTag::kDouble)), value);
}

// Stores the points of metres first to last straight into the two halves'
// buffers, from px and py on, and moves both on. Out of line on purpose:
// inlined into the streaming loop, the compiler keeps the trail in memory,
// and every point then waits for a store and a load.
template <bool kCurved>
[[gnu::noinline]] PlanTrail store_points(int32_t first, int32_t last, double c, PlanTrail trail,
                                         char*& px, char*& py) {
  char* x = px;
  char* y = py;
  step_plan_points<kCurved>(first, last, c, trail, [&x, &y](int32_t, double vx, double vy) {
    x = store_double_element(x, vx);
    y = store_double_element(y, vy);
  });
  px = x;
  py = y;
  return trail;
}

void store_empty_elements(PlanPieces& half, size_t n) {
  while (n > 0) {
    size_t batch = std::min(n, half.room() / kEmptyElement);
    char* p = half.next();
    std::memset(p, 0, batch * kEmptyElement);
    half.stored_up_to(p + batch * kEmptyElement);
    n -= batch;
  }
}

// The points are computed as they are written, both halves at once, each
// stored straight into its half's buffer: as many at a time as both
// buffers have room for.
void stream_recipe(const PlanRecipe& plan, const PlanSink& sink) {
  PlanPieces x(sink, 0);
  PlanPieces y(sink, half_size(plan, kAxisX));
  PlanPieces* halves[] = {&x, &y};
  for (int32_t m = 0; m < static_cast<int32_t>(head_metres(plan)); ++m) {
    for (int axis : {kAxisX, kAxisY}) {
      PlanPieces& half = *halves[axis];
      half.stored_up_to(
          store_plan_element(half.next(), plan.head_tag(m, axis), plan.head_value(m, axis)));
    }
  }
  PlanTrail trail = plan.head_trail();
  for (const PlanRecipe::Stretch& s : plan.stretches()) {
    for (int32_t first = s.first; first <= s.last;) {
      size_t room = std::min(x.room(), y.room()) / kDoubleElement;
      int32_t last =
          first + static_cast<int32_t>(std::min(room, static_cast<size_t>(s.last - first) + 1)) - 1;
      char* px = x.next();
      char* py = y.next();
      trail = s.curved ? store_points<true>(first, last, s.c, trail, px, py)
                       : store_points<false>(first, last, s.c, trail, px, py);
      x.stored_up_to(px);
      y.stored_up_to(py);
      first = last + 1;
    }
  }
  size_t empty = metres(plan) - head_metres(plan) - computed_metres(plan);
  for (PlanPieces* half : halves) {
    store_empty_elements(*half, empty);
    half->flush();
  }
}

}  // namespace

size_t plan_file_size(const PlanRecipe& plan) {
  if (!plan.started()) return 0;
  return half_size(plan, kAxisX) + half_size(plan, kAxisY);
}

void stream_plan_file(const PlanRecipe& plan, const PlanSink& sink) {
  if (plan.started()) stream_recipe(plan, sink);
}

size_t plan_file_size(const PlanPoints& plan) {
  if (metres(plan) == 0) return 0;
  return half_size(plan, kAxisX) + half_size(plan, kAxisY);
}

void stream_plan_file(const PlanPoints& plan, const PlanSink& sink) {
  if (metres(plan) > 0) stream_points(plan, sink);
}

namespace {

template <typename Plan>
std::string encode_any_plan(const Plan& plan) {
  std::string out(plan_file_size(plan), '\0');
  stream_plan_file(plan, [&out](size_t offset, std::string_view piece) {
    std::memcpy(out.data() + offset, piece.data(), piece.size());
  });
  return out;
}

}  // namespace

std::string encode_plan(const PlanRecipe& plan) { return encode_any_plan(plan); }

std::string encode_plan(const PlanPoints& plan) { return encode_any_plan(plan); }

void write_plan_file(const PlanRecipe& plan, const std::filesystem::path& file) {
  AtomicFileWriter writer(file);
  stream_plan_file(
      plan, [&writer](size_t offset, std::string_view piece) { writer.write_at(offset, piece); });
  writer.commit();
}

}  // namespace sc
