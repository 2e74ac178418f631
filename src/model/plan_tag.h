// How each element of the track plan is stored.
#ifndef SC_MODEL_PLAN_TAG_H_
#define SC_MODEL_PLAN_TAG_H_

#include <cstdint>

namespace sc {

// Tag values are the ones stored in the plan file.
enum class PlanTag : uint8_t { kEmpty = 0, kInt16 = 2, kDouble = 5 };

enum PlanAxis : int { kAxisX = 0, kAxisY = 1 };

}  // namespace sc

#endif  // SC_MODEL_PLAN_TAG_H_
