// How people read a time of day and a distance along the line: one spelling
// for every message, view and editor help that shows them.
//
//   clock_text(3723)   -> "01:02:03"
//   km_text(1150)      -> "1.150"
//   km_text(-50)       -> "-0.050"
//   post_text(100100)  -> "100+100"
#ifndef SC_MODEL_READING_TEXT_H_
#define SC_MODEL_READING_TEXT_H_

#include <cstdint>
#include <string>

namespace sc {

// Seconds since midnight as hh:mm:ss, at least two digits each; a negative
// count gets a leading minus.
std::string clock_text(int64_t seconds);

// Metres as kilometres with three decimals; any int64_t, the most negative too.
std::string km_text(int64_t metres);

// A kilometre post as it reads, kilometres + metres; any int64_t.
std::string post_text(int64_t metres);

}  // namespace sc

#endif  // SC_MODEL_READING_TEXT_H_
