// A run-time failure inside the loader: a malformed or out-of-range number, a
// read past the end, a 32-bit overflow. One trap, around the whole loader,
// turns it into error 25.
#ifndef SC_LOADER_RUNTIME_FAILURE_H_
#define SC_LOADER_RUNTIME_FAILURE_H_

#include <cstdint>
#include <exception>
#include <string>

#include "loader/item_reader.h"
#include "model/narrowing.h"

namespace sc {

class RuntimeFailure : public std::exception {
 public:
  // What the diagnostic points at.
  enum class Where {
    kRecord,       // the record being read (a value computed from its items)
    kItem,         // the item being read
    kEndOfFile,    // the file ended inside the record
    kNoSource,     // no source line at all
    kEarlierItem,  // an item of an earlier record, whose value is used only now
  };

  RuntimeFailure(Where where, std::string detail) : where_(where), detail_(std::move(detail)) {}
  // A failure of a value that an earlier record gave, at its item.
  RuntimeFailure(const ItemSpot& earlier, std::string detail)
      : where_(Where::kEarlierItem), detail_(std::move(detail)), earlier_(earlier) {}

  const char* what() const noexcept override { return "run-time failure while loading"; }
  Where where() const { return where_; }
  // What was found and what was expected; empty when nothing more is known.
  const std::string& detail() const { return detail_; }
  // For kEarlierItem: the item, in the file being read (or just closed).
  const ItemSpot& earlier() const { return earlier_; }

 private:
  Where where_ = Where::kRecord;
  std::string detail_;
  ItemSpot earlier_;
};

// A value computed from a record that does not fit its field.
RuntimeFailure out_of_range(int64_t value, int64_t min, int64_t max);

// 32-bit arithmetic that must not overflow.
inline int32_t checked32(int64_t v) {
  if (!fits_int32(v)) throw out_of_range(v, INT32_MIN, INT32_MAX);
  return static_cast<int32_t>(v);
}
inline int32_t add32(int32_t a, int32_t b) { return checked32(int64_t{a} + b); }
inline int32_t sub32(int32_t a, int32_t b) { return checked32(int64_t{a} - b); }
inline int32_t mul32(int32_t a, int32_t b) { return checked32(int64_t{a} * b); }

// Rounds half to even into a 32-bit integer.
inline int32_t round32(double v) {
  double r = round_half_even(v);
  if (!fits_int32(r))
    throw RuntimeFailure(RuntimeFailure::Where::kRecord,
                         "a value computed from this record is outside "
                         "-2147483648 to 2147483647");
  return static_cast<int32_t>(r);
}

// Narrows a value read as 32 bits into a 16-bit parameter.
inline int16_t to_int16(int32_t v) {
  if (v < INT16_MIN || v > INT16_MAX) throw out_of_range(v, INT16_MIN, INT16_MAX);
  return static_cast<int16_t>(v);
}

}  // namespace sc

#endif  // SC_LOADER_RUNTIME_FAILURE_H_
