// A small random source that gives the same numbers for the same seed on every
// platform; the standard distributions do not promise that.
#ifndef SC_TESTS_SUPPORT_SEEDED_RANDOM_H_
#define SC_TESTS_SUPPORT_SEEDED_RANDOM_H_

#include <cstddef>
#include <cstdint>

namespace sc {

class SeededRandom {
 public:
  explicit SeededRandom(uint64_t seed) : state_(seed) {}

  // SplitMix64.
  uint64_t next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15u);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
    return z ^ (z >> 31);
  }

  // Requires: lo <= hi. A whole number from lo to hi, both included.
  int32_t between(int32_t lo, int32_t hi) {
    uint64_t span = static_cast<uint64_t>(int64_t{hi} - lo) + 1;
    return static_cast<int32_t>(lo + static_cast<int64_t>(next() % span));
  }

  // True in `percent` cases out of 100.
  bool chance(int32_t percent) { return between(0, 99) < percent; }

  // Requires: n > 0.
  size_t index(size_t n) { return static_cast<size_t>(next() % n); }

 private:
  uint64_t state_;
};

}  // namespace sc

#endif  // SC_TESTS_SUPPORT_SEEDED_RANDOM_H_
