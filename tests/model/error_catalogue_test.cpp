/*
 * Checks the table of compile errors and how a run records them. Each row must have its own
 * number, must be returned by find_error as that very row, and must carry text; any other number
 * below 2000 must find nothing, and the set of numbers must equal a fixed list. record_error is
 * checked for setting the run's current error, keeping the last known position, and passing each
 * error once to on_error.
 */
#include "model/error_catalogue.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <vector>

namespace sc {
namespace {

// Every number an error can have lies below this.
constexpr int32_t kNumbersSearched = 2000;

TEST(ErrorCatalogue, EveryRowIsFoundByItsNumberAndNoOtherNumberIsFound) {
  std::set<int32_t> codes;
  for (const ErrorInfo& row : error_catalogue()) {
    int32_t n = error_number(row.code);
    EXPECT_TRUE(codes.insert(n).second) << "two rows for " << n;
    // The comparison is by address, so find_error must return the catalogue's own row.
    EXPECT_EQ(find_error(n), &row) << n;
    EXPECT_FALSE(row.text.empty()) << n;
  }
  for (int32_t n = 0; n < kNumbersSearched; ++n) {
    if (!codes.contains(n)) {
      EXPECT_EQ(find_error(n), nullptr) << n;
    }
  }
  // The numbers the compiler has always used; 14 and 23 are not among them.
  const std::set<int32_t> numbers = {1,  2,  3,  4,   5,   6,   7,   8,    9,   10, 11,
                                     12, 13, 15, 16,  17,  18,  19,  20,   21,  22, 24,
                                     25, 26, 27, 101, 102, 103, 104, 1250, 1251};
  EXPECT_EQ(codes, numbers);
}

TEST(ErrorCatalogue, RecordSetsTheRunsErrorAndReportsOnce) {
  CompileRun run;
  std::vector<RecordedError> seen;
  run.on_error = [&seen](const RecordedError& e) { seen.push_back(e); };
  RecordedError signal;
  signal.code = error_number(ErrorCode::kSignalTaken);
  signal.position = 4500;
  signal.file = "R_S-.txt";
  signal.line = 4;
  record_error(run, signal);
  // An ErrorCode alone carries no position, file or line.
  record_error(run, ErrorCode::kProgressive);
  // kSignalTaken is number 16 and kProgressive is number 2, so the run holds the latest error's
  // number.
  EXPECT_EQ(run.error_code, 2);
  EXPECT_EQ(run.error_position, 4500);  // an error without a position keeps the last one
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].code, 16);
  EXPECT_EQ(seen[0].position, 4500);
  EXPECT_EQ(seen[0].file, "R_S-.txt");
  EXPECT_EQ(seen[0].line, 4);
  EXPECT_EQ(seen[1].code, 2);
  EXPECT_EQ(seen[1].position, std::nullopt);
  EXPECT_EQ(recorded_error(run), ErrorCode::kProgressive);
}

}  // namespace
}  // namespace sc
