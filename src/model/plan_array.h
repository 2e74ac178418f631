// The track plan: an x and a y tagged value for every metre of line.
//
// The loader makes the plan as the points of metres 0 and 1, then stretches
// of points, each point computed from the two before it. A plan made that way
// is kept as that recipe, and its points are computed while the plan file is
// written: a 1,000 km plan never takes its 18 MB of memory. Any other use
// (reading an element, setting one out of that order) first computes every
// point into arrays, which then serve all later uses; the bytes are the same.
#ifndef SC_MODEL_PLAN_ARRAY_H_
#define SC_MODEL_PLAN_ARRAY_H_

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

namespace sc {

// Tag values are the ones stored in the plan file.
enum class PlanTag : uint8_t { kEmpty = 0, kInt16 = 2, kDouble = 5 };

enum PlanAxis : int { kAxisX = 0, kAxisY = 1 };

// A fixed number of values whose bytes all start as zero. A large array comes
// zeroed from the system, so its memory is written once, by its user, and not
// first filled with zeros.
template <typename T>
class ZeroedArray {
 public:
  ZeroedArray() = default;
  explicit ZeroedArray(size_t n) : data_(allocate(n)), size_(n) {}
  ZeroedArray(const ZeroedArray& other) : ZeroedArray(other.size_) {
    if (size_ > 0) std::memcpy(data_.get(), other.data_.get(), size_ * sizeof(T));
  }
  ZeroedArray& operator=(const ZeroedArray& other) {
    if (this != &other) *this = ZeroedArray(other);
    return *this;
  }
  ZeroedArray(ZeroedArray&&) noexcept = default;
  ZeroedArray& operator=(ZeroedArray&&) noexcept = default;

  T& operator[](size_t i) { return data_[i]; }
  const T& operator[](size_t i) const { return data_[i]; }

 private:
  struct Free {
    void operator()(T* p) const { std::free(p); }
  };
  static T* allocate(size_t n) {
    if (n == 0) return nullptr;
    void* p = std::calloc(n, sizeof(T));
    if (p == nullptr) throw std::bad_alloc();
    return static_cast<T*>(p);
  }

  std::unique_ptr<T[], Free> data_;
  size_t size_ = 0;
};

class PlanArray {
 public:
  // Metres 0 and 1 start the line; the recipe's stretches begin at 2.
  static constexpr int32_t kFirstComputed = 2;
  static constexpr int kAxes = 2;

  // Requires: upper >= 0. Every element starts empty.
  void allocate(int32_t upper);
  bool allocated() const { return allocated_; }
  int32_t upper() const { return upper_; }

  PlanTag tag(int32_t metre, int axis) const;
  double value(int32_t metre, int axis) const;
  void set_int16(int32_t metre, int axis, int16_t v);
  void set_double(int32_t metre, int axis, double v);

  // Points first to last, each from the two before it: on a straight, or in
  // a curve of curvature c. Requires: 2 <= first <= last <= upper. The order
  // of the operations is part of the plan file's bytes.
  void compute(int32_t first, int32_t last, double c, bool curved);

  // Points first to last on a straight, or in a curve of curvature c.
  struct Stretch {
    int32_t first;
    int32_t last;
    double c;
    bool curved;
  };

  // Whether the plan is still a recipe; if so, the elements of metres 0 and
  // 1, the last metre its stretches reach (1 when there is none), the
  // stretches in order from metre 2 to that last metre, and their points in
  // order: point(metre, x, y) for metres 2 to that last metre.
  bool is_recipe() const { return arrays_.p == nullptr; }
  PlanTag head_tag(int32_t metre, int axis) const { return head_tags_[metre][axis]; }
  double head_value(int32_t metre, int axis) const { return head_values_[metre][axis]; }
  int32_t recipe_end() const { return recipe_end_; }
  const std::vector<Stretch>& stretches() const { return stretches_; }
  template <typename Point>
  void replay(Point&& point) const;

  // The tags and values of one axis, metres 0 to upper, for bulk readers.
  const PlanTag* tags(int axis) const;
  const double* values(int axis) const;

 private:
  // Values live apart from their tags (a double holds every 16-bit integer
  // exactly): 18 bytes a metre once computed.
  struct Arrays {
    ZeroedArray<double> values;
    ZeroedArray<PlanTag> tags;
  };
  // The arrays once made, copied with the plan.
  struct ArraysBox {
    std::unique_ptr<Arrays> p;
    ArraysBox() = default;
    ArraysBox(const ArraysBox& o) : p(o.p ? std::make_unique<Arrays>(*o.p) : nullptr) {}
    ArraysBox& operator=(const ArraysBox& o) {
      if (this != &o) p = o.p ? std::make_unique<Arrays>(*o.p) : nullptr;
      return *this;
    }
    ArraysBox(ArraysBox&&) noexcept = default;
    ArraysBox& operator=(ArraysBox&&) noexcept = default;
  };

  // The arrays, computed from the recipe on first use.
  Arrays& arrays() const;
  size_t index(int32_t metre, int axis) const {
    return static_cast<size_t>(axis) * (static_cast<size_t>(upper_) + 1) +
           static_cast<size_t>(metre);
  }

  int32_t upper_ = -1;
  bool allocated_ = false;
  PlanTag head_tags_[kFirstComputed][kAxes] = {};
  double head_values_[kFirstComputed][kAxes] = {};
  std::vector<Stretch> stretches_;
  int32_t recipe_end_ = kFirstComputed - 1;
  mutable ArraysBox arrays_;
};

// The two latest points of the line, from which the next one is computed.
struct PlanTrail {
  double x0, y0, x1, y1;
};

// Points first to last, each from the two before it, on a straight or in a
// curve of curvature c: point(metre, x, y) for each. The trail moves on; it
// is kept in locals meanwhile, which what point() stores cannot touch. The
// two kinds of stretch get a loop each, with no test inside.
template <bool kCurved, typename Point>
void step_plan_points(int32_t first, int32_t last, double c, PlanTrail& trail, Point&& point) {
  double x0 = trail.x0, y0 = trail.y0, x1 = trail.x1, y1 = trail.y1;
  for (int32_t m = first; m <= last; ++m) {
    double dx = x1 - x0;
    double dy = y1 - y0;
    double x = kCurved ? x1 + (dy * c + dx) : x1 + dx;
    double y = kCurved ? y1 + (dy - dx * c) : y1 + dy;
    point(m, x, y);
    x0 = x1;
    y0 = y1;
    x1 = x;
    y1 = y;
  }
  trail = {x0, y0, x1, y1};
}

template <typename Point>
void step_plan(int32_t first, int32_t last, double c, bool curved, PlanTrail& trail,
               Point&& point) {
  if (curved) {
    step_plan_points<true>(first, last, c, trail, point);
  } else {
    step_plan_points<false>(first, last, c, trail, point);
  }
}

// The trail at the start of a recipe's stretches: the points of metres 0 and 1.
inline PlanTrail head_trail(const PlanArray& plan) {
  return {plan.head_value(0, kAxisX), plan.head_value(0, kAxisY), plan.head_value(1, kAxisX),
          plan.head_value(1, kAxisY)};
}

template <typename Point>
void PlanArray::replay(Point&& point) const {
  PlanTrail t = head_trail(*this);
  for (const Stretch& s : stretches_) step_plan(s.first, s.last, s.c, s.curved, t, point);
}

// Defined here, not in a source file, so that the modules loaded on demand
// (the drawing reads plans) carry their own copy.
inline void PlanArray::allocate(int32_t upper) {
  upper_ = upper;
  allocated_ = true;
  for (int m = 0; m < kFirstComputed; ++m) {
    for (int axis : {kAxisX, kAxisY}) {
      head_tags_[m][axis] = PlanTag::kEmpty;
      head_values_[m][axis] = 0.0;
    }
  }
  stretches_.clear();
  recipe_end_ = kFirstComputed - 1;
  arrays_.p.reset();
}

inline PlanArray::Arrays& PlanArray::arrays() const {
  if (arrays_.p) return *arrays_.p;
  size_t n = 2 * (static_cast<size_t>(upper_) + 1);
  Arrays a{ZeroedArray<double>(n), ZeroedArray<PlanTag>(n)};
  for (int32_t m = 0; m < kFirstComputed && m <= upper_; ++m) {
    for (int axis : {kAxisX, kAxisY}) {
      a.values[index(m, axis)] = head_values_[m][axis];
      a.tags[index(m, axis)] = head_tags_[m][axis];
    }
  }
  replay([&](int32_t m, double x, double y) {
    a.values[index(m, kAxisX)] = x;
    a.tags[index(m, kAxisX)] = PlanTag::kDouble;
    a.values[index(m, kAxisY)] = y;
    a.tags[index(m, kAxisY)] = PlanTag::kDouble;
  });
  arrays_.p = std::make_unique<Arrays>(std::move(a));
  return *arrays_.p;
}

inline PlanTag PlanArray::tag(int32_t metre, int axis) const {
  if (!is_recipe()) return arrays_.p->tags[index(metre, axis)];
  if (metre < kFirstComputed) return head_tags_[metre][axis];
  return metre <= recipe_end_ ? PlanTag::kDouble : PlanTag::kEmpty;
}

inline double PlanArray::value(int32_t metre, int axis) const {
  if (is_recipe() && metre < kFirstComputed) return head_values_[metre][axis];
  if (is_recipe() && metre > recipe_end_) return 0.0;
  return arrays().values[index(metre, axis)];
}

inline void PlanArray::set_int16(int32_t metre, int axis, int16_t v) {
  if (is_recipe() && metre < kFirstComputed && stretches_.empty()) {
    head_values_[metre][axis] = v;
    head_tags_[metre][axis] = PlanTag::kInt16;
    return;
  }
  Arrays& a = arrays();
  a.values[index(metre, axis)] = v;
  a.tags[index(metre, axis)] = PlanTag::kInt16;
}

inline void PlanArray::set_double(int32_t metre, int axis, double v) {
  if (is_recipe() && metre < kFirstComputed && stretches_.empty()) {
    head_values_[metre][axis] = v;
    head_tags_[metre][axis] = PlanTag::kDouble;
    return;
  }
  Arrays& a = arrays();
  a.values[index(metre, axis)] = v;
  a.tags[index(metre, axis)] = PlanTag::kDouble;
}

inline void PlanArray::compute(int32_t first, int32_t last, double c, bool curved) {
  if (first > last) return;
  // A stretch that goes on where the recipe ends stays a recipe.
  if (is_recipe() && first == recipe_end_ + 1) {
    stretches_.push_back({first, last, c, curved});
    recipe_end_ = last;
    return;
  }
  Arrays& a = arrays();
  PlanTrail t{a.values[index(first - 2, kAxisX)], a.values[index(first - 2, kAxisY)],
              a.values[index(first - 1, kAxisX)], a.values[index(first - 1, kAxisY)]};
  step_plan(first, last, c, curved, t, [&](int32_t m, double x, double y) {
    a.values[index(m, kAxisX)] = x;
    a.tags[index(m, kAxisX)] = PlanTag::kDouble;
    a.values[index(m, kAxisY)] = y;
    a.tags[index(m, kAxisY)] = PlanTag::kDouble;
  });
}

inline const PlanTag* PlanArray::tags(int axis) const { return &arrays().tags[index(0, axis)]; }

inline const double* PlanArray::values(int axis) const { return &arrays().values[index(0, axis)]; }

}  // namespace sc

#endif  // SC_MODEL_PLAN_ARRAY_H_
