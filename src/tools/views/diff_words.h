// The words of the changes that `diff` prints: kilometres as "5.800", spans
// as "6.000–7.000", and each kind of change as one line.
#ifndef SC_TOOLS_DIFF_WORDS_H_
#define SC_TOOLS_DIFF_WORDS_H_

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "model/reading_text.h"
#include "tools/views/scenario_diff.h"

namespace sc {

// "6.000–7.000".
std::string km_span_text(int32_t from, int32_t to);
// A value with its sign: "+2", "0", "-5".
std::string signed_text(int64_t value);

// Where a change is, for its line: "NOUN NAME (km K)" for what has a name,
// "km K NOUN" for what has a place, "NOUN" for the whole scenario.
struct Subject {
  std::string kind;              // noun
  std::string name;              // UTF-8, may be empty
  std::optional<int32_t> metre;  // none: the whole scenario
};

// "km 5.800 signal added: DETAILS" (details may be empty).
Change added_change(const Subject& what, const std::string& details);
Change removed_change(const Subject& what, const std::string& details);
// "km 5.800 signal moved to km 5.900 (cell 117 → 119)"; without cells for
// what is not kept in a cell.
Change moved_change(const Subject& what, int32_t to_metre, std::optional<int32_t> from_cell,
                    std::optional<int32_t> to_cell);
// "station SAN NICOLÒ (km 19.500): time 06:31:00 → 06:32:00",
// "km 5.800 signal: s1 3 → 4", "train: coaches 13 → 12".
Change field_change(const Subject& what, const std::string& field, const std::string& before,
                    const std::string& after);
// "km 6.000–7.000 gradient +2 → +5 ‰" (the unit may be empty).
Change stretch_change(const std::string& kind, int32_t from, int32_t to, const std::string& before,
                      const std::string& after, std::string_view unit);

// A line as printed: control characters as \xNN, a backslash doubled, as
// inspect shows names.
std::string printable_line(std::string_view utf8);

}  // namespace sc

#endif  // SC_TOOLS_DIFF_WORDS_H_
