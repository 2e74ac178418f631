// Compact views of a load's result, so a test can compare a whole cell array
// or error list with a short expected list.
#ifndef SC_TESTS_SUPPORT_LOAD_VIEWS_H_
#define SC_TESTS_SUPPORT_LOAD_VIEWS_H_

#include <optional>
#include <tuple>
#include <utility>
#include <vector>

#include "model/compiler_state.h"

namespace sc {

// First cell, last cell, value: one entry per run of equal values.
using CellRun = std::tuple<int, int, int>;

template <typename Field>
std::vector<CellRun> runs(const CellArray& cells, Field TrackCell::*field) {
  std::vector<CellRun> out;
  for (int i = 0; i < static_cast<int>(cells.size()); ++i) {
    int value = cells[static_cast<size_t>(i)].*field;
    if (!out.empty() && std::get<2>(out.back()) == value) {
      std::get<1>(out.back()) = i;
    } else {
      out.emplace_back(i, i, value);
    }
  }
  return out;
}

// Cell, kind, valueA, valueB, valueC, valueD, signalTime, approachCode.
using Object = std::tuple<int, int, int, int, int, int, int, int>;

// Every cell that holds an object or an approach code.
inline std::vector<Object> objects(const CellArray& cells) {
  std::vector<Object> out;
  for (int i = 0; i < static_cast<int>(cells.size()); ++i) {
    const TrackCell& c = cells[static_cast<size_t>(i)];
    if (c.kind == kFree && c.approach_code == 0) continue;
    out.emplace_back(i, c.kind, c.value_a, c.value_b, c.value_c, c.value_d, c.signal_time,
                     c.approach_code);
  }
  return out;
}

// Code and position (none for errors that record no position).
using Error = std::pair<int, std::optional<int>>;

inline std::vector<Error> error_list(const std::vector<RecordedError>& errors) {
  std::vector<Error> out;
  for (const RecordedError& e : errors) out.emplace_back(e.code, e.position);
  return out;
}

}  // namespace sc

#endif  // SC_TESTS_SUPPORT_LOAD_VIEWS_H_
