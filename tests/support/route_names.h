// Invented texts for generated routes: plain ASCII capitals, never a comma
// or a double quote, so every text reads back as one item.
#ifndef SC_TESTS_SUPPORT_ROUTE_NAMES_H_
#define SC_TESTS_SUPPORT_ROUTE_NAMES_H_

#include <cstdint>
#include <string>

#include "support/seeded_random.h"

namespace sc {

// A place name of at most 16 characters.
std::string place_name(SeededRandom& rnd);

// A station name of at most 23 characters.
std::string station_name(SeededRandom& rnd);

// A signboard text in the built-in style: a structure, its name (sometimes
// left out), its length and kilometre post, each field in round brackets and
// padded to the widest. `post` is the kilometre progressive in metres.
std::string signboard_text(SeededRandom& rnd, int32_t post);

}  // namespace sc

#endif  // SC_TESTS_SUPPORT_ROUTE_NAMES_H_
