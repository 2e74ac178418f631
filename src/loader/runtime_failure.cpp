#include "loader/runtime_failure.h"

namespace sc {

RuntimeFailure out_of_range(int64_t value, int64_t min, int64_t max) {
  return RuntimeFailure(RuntimeFailure::Where::kRecord,
                        "a value of this record is outside " + std::to_string(min) + " to " +
                            std::to_string(max) + ": " + std::to_string(value));
}

}  // namespace sc
