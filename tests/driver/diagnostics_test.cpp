#include "driver/diagnostics.h"

#include <gtest/gtest.h>

namespace sc {
namespace {

TEST(Diagnostics, OneLineWithAPrefixOnlyForASourceLine) {
  struct Case {
    RecordedError error;
    const char* want;
  };
  const Case cases[] = {
      {{16, 4500, "R_S-.txt", 4}, "R_S-.txt:4: error 16 at 4500 m: signal on an occupied cell"},
      {{15, -26, "R_linea.txt", 12},
       "R_linea.txt:12: error 15 at -26 m: position beyond the end of the line"},
      {{10, std::nullopt, "R_S-.txt", 7},
       "R_S-.txt:7: error 10: station table full (stations reach the signboard records)"},
      // Found after the file was closed, or with no file at all: no prefix.
      {{2, std::nullopt, "", 0},
       "error 2: a kilometre-progressive start or end is not a multiple of 50"},
      {{25, std::nullopt, "R_S-.txt", 0},
       "error 25: unreadable or out-of-range item, or missing train file"},
      {{12, 4050, "", 0},
       "error 12 at 4050 m: no free cell in a look-back band before a "
       "slowdown start"},
  };
  for (const Case& c : cases) EXPECT_EQ(format_diagnostic(c.error), c.want);
}

}  // namespace
}  // namespace sc
