#include "model/error_catalogue.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <vector>

namespace sc {
namespace {

// True for every value of ErrorCode. The compiler warns (an error under
// -Werror) about a value added to the enum and left out here.
bool is_error_code(ErrorCode code) {
  switch (code) {
    case ErrorCode::kRouteLength:
    case ErrorCode::kProgressive:
    case ErrorCode::kRepetitionStart:
    case ErrorCode::kRepetitionEnd:
    case ErrorCode::kRepetitionCode:
    case ErrorCode::kSignboardTaken:
    case ErrorCode::kReductionTaken:
    case ErrorCode::kStationGrid:
    case ErrorCode::kStationLength:
    case ErrorCode::kStationTableFull:
    case ErrorCode::kSignalBeforeWarning:
    case ErrorCode::kLookBackBand:
    case ErrorCode::kInsideOrAfterSlowdown:
    case ErrorCode::kBeyondEnd:
    case ErrorCode::kSignalTaken:
    case ErrorCode::kWarningTaken:
    case ErrorCode::kSlowdownStartTaken:
    case ErrorCode::kSlowdownEndTaken:
    case ErrorCode::kWarningApproachTaken:
    case ErrorCode::kBoardTaken:
    case ErrorCode::kStationsTooClose:
    case ErrorCode::kStationAtStart:
    case ErrorCode::kRuntime:
    case ErrorCode::kTooManyMountains:
    case ErrorCode::kNoSignboardRecord:
    case ErrorCode::kNoLineSource:
    case ErrorCode::kNoGeneralSection:
    case ErrorCode::kCurve:
    case ErrorCode::kNoRouteLength:
    case ErrorCode::kHeaderSlotTaken:
    case ErrorCode::kCheckSlotTaken:
      return true;
  }
  return false;
}

// Every number an error can have lies below this.
constexpr int32_t kNumbersSearched = 2000;

TEST(ErrorCatalogue, EveryCodeHasOneRowWithItsTextAndNoOtherNumberHasOne) {
  std::set<int32_t> codes;
  for (int32_t n = 0; n < kNumbersSearched; ++n) {
    SCOPED_TRACE(n);
    const ErrorInfo* info = find_error(n);
    if (!is_error_code(static_cast<ErrorCode>(n))) {
      EXPECT_EQ(info, nullptr);
      continue;
    }
    codes.insert(n);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(error_number(info->code), n);
    EXPECT_FALSE(info->text.empty());
  }
  // The numbers the compiler has always used; 14 and 23 are not among them.
  const std::set<int32_t> numbers = {1,  2,  3,  4,   5,   6,   7,   8,    9,   10, 11,
                                     12, 13, 15, 16,  17,  18,  19,  20,   21,  22, 24,
                                     25, 26, 27, 101, 102, 103, 104, 1250, 1251};
  EXPECT_EQ(codes, numbers);
}

TEST(ErrorCatalogue, RecordSetsTheStateAndReportsOnce) {
  CompilerState state;
  std::vector<RecordedError> seen;
  state.onError = [&seen](const RecordedError& e) { seen.push_back(e); };
  record_error(state, ErrorCode::kSignalTaken, 4500, "R_S-.txt", 4);
  record_error(state, ErrorCode::kProgressive);
  EXPECT_EQ(state.errorCode, 2);
  EXPECT_EQ(state.errorPosition, 4500);  // an error without a position keeps the last one
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].code, 16);
  EXPECT_EQ(seen[0].position, 4500);
  EXPECT_EQ(seen[0].file, "R_S-.txt");
  EXPECT_EQ(seen[0].line, 4);
  EXPECT_EQ(seen[1].code, 2);
  EXPECT_EQ(seen[1].position, std::nullopt);
  EXPECT_EQ(recorded_error(state), ErrorCode::kProgressive);
}

}  // namespace
}  // namespace sc
