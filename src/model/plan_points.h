// The points of a track plan as a plan file holds them: an x and a y tagged
// value for every metre, any of them empty. What the plan file's reader
// yields, and what `inspect` and `render` show; 18 bytes a metre.
#ifndef SC_MODEL_PLAN_POINTS_H_
#define SC_MODEL_PLAN_POINTS_H_

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

#include "model/plan_tag.h"

namespace sc {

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

class PlanPoints {
 public:
  // No metres at all: the plan of no plan file.
  PlanPoints() = default;
  // Requires: upper >= 0. Metres 0 to upper, every element empty.
  explicit PlanPoints(int32_t upper) : upper_(upper), values_(2 * metres()), tags_(2 * metres()) {}

  int32_t upper() const { return upper_; }

  PlanTag tag(int32_t metre, int axis) const { return tags_[index(metre, axis)]; }
  double value(int32_t metre, int axis) const { return values_[index(metre, axis)]; }
  void set_int16(int32_t metre, int axis, int16_t v) { set(metre, axis, PlanTag::kInt16, v); }
  void set_double(int32_t metre, int axis, double v) { set(metre, axis, PlanTag::kDouble, v); }

  // The tags and values of one axis, metres 0 to upper, for bulk readers.
  const PlanTag* tags(int axis) const { return &tags_[index(0, axis)]; }
  const double* values(int axis) const { return &values_[index(0, axis)]; }

 private:
  size_t metres() const { return static_cast<size_t>(upper_) + 1; }
  size_t index(int32_t metre, int axis) const {
    return static_cast<size_t>(axis) * metres() + static_cast<size_t>(metre);
  }
  void set(int32_t metre, int axis, PlanTag tag, double v) {
    values_[index(metre, axis)] = v;
    tags_[index(metre, axis)] = tag;
  }

  int32_t upper_ = -1;
  // Values live apart from their tags (a double holds every 16-bit integer
  // exactly).
  ZeroedArray<double> values_;
  ZeroedArray<PlanTag> tags_;
};

}  // namespace sc

#endif  // SC_MODEL_PLAN_POINTS_H_
