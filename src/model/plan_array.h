// The track plan: an x and a y tagged value for every metre of line.
#ifndef SC_MODEL_PLAN_ARRAY_H_
#define SC_MODEL_PLAN_ARRAY_H_

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

namespace sc {

// Tag values are the ones stored in the plan file.
enum class PlanTag : uint8_t { kEmpty = 0, kInt16 = 2, kDouble = 5 };

enum PlanAxis : int { kAxisX = 0, kAxisY = 1 };

// A fixed number of values whose bytes all start as zero. A large array comes
// zeroed from the system, so its memory is written once, by its user, and not
// first filled with zeros: the plan of a 1,000 km route is 18 MB.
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

// Values live apart from their tags (a double holds every 16-bit integer
// exactly) so that a 1,000 km plan stays near 18 bytes a metre.
class PlanArray {
 public:
  // Requires: upper >= 0. Every element starts empty.
  void allocate(int32_t upper) {
    upper_ = upper;
    size_t n = 2 * (static_cast<size_t>(upper) + 1);
    values_ = ZeroedArray<double>(n);
    tags_ = ZeroedArray<PlanTag>(n);
    allocated_ = true;
  }
  bool allocated() const { return allocated_; }
  int32_t upper() const { return upper_; }

  PlanTag tag(int32_t metre, int axis) const { return tags_[index(metre, axis)]; }
  double value(int32_t metre, int axis) const { return values_[index(metre, axis)]; }

  // The tags and values of one axis, metres 0 to upper, for bulk readers.
  const PlanTag* tags(int axis) const { return &tags_[index(0, axis)]; }
  const double* values(int axis) const { return &values_[index(0, axis)]; }

  void set_int16(int32_t metre, int axis, int16_t v) {
    size_t i = index(metre, axis);
    values_[i] = v;
    tags_[i] = PlanTag::kInt16;
  }
  void set_double(int32_t metre, int axis, double v) {
    size_t i = index(metre, axis);
    values_[i] = v;
    tags_[i] = PlanTag::kDouble;
  }

 private:
  // The metre varies fastest, as in the file.
  size_t index(int32_t metre, int axis) const {
    return static_cast<size_t>(axis) * (static_cast<size_t>(upper_) + 1) +
           static_cast<size_t>(metre);
  }

  int32_t upper_ = -1;
  bool allocated_ = false;
  ZeroedArray<double> values_;
  ZeroedArray<PlanTag> tags_;
};

}  // namespace sc

#endif  // SC_MODEL_PLAN_ARRAY_H_
