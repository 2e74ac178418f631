// The track plan: an x and a y tagged value for every metre of line.
#ifndef SC_MODEL_PLAN_ARRAY_H_
#define SC_MODEL_PLAN_ARRAY_H_

#include <cstddef>
#include <cstdint>
#include <vector>

namespace sc {

// Tag values are the ones stored in the plan file.
enum class PlanTag : uint16_t { kEmpty = 0, kInt16 = 2, kDouble = 5 };

enum PlanAxis : int { kAxisX = 0, kAxisY = 1 };

// Values live apart from their tags (a double holds every 16-bit integer
// exactly) so that a 1,000 km plan stays near 18 bytes a metre.
class PlanArray {
 public:
  // Requires: upper >= 0. Every element starts empty.
  void allocate(int32_t upper) {
    upper_ = upper;
    size_t n = 2 * (static_cast<size_t>(upper) + 1);
    values_.assign(n, 0.0);
    tags_.assign(n, PlanTag::kEmpty);
    allocated_ = true;
  }
  bool allocated() const { return allocated_; }
  int32_t upper() const { return upper_; }

  PlanTag tag(int32_t metre, int axis) const { return tags_[index(metre, axis)]; }
  double value(int32_t metre, int axis) const { return values_[index(metre, axis)]; }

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
  std::vector<double> values_;
  std::vector<PlanTag> tags_;
};

}  // namespace sc

#endif  // SC_MODEL_PLAN_ARRAY_H_
