#include <gtest/gtest.h>

#include "support/load_fixture.h"

namespace sc {
namespace {

TEST(LoadFixture, MinimalSourcesLoadCleanlyAndAreDeleted) {
  LoadResult r = load_texts(line_source(10000), train_source());
  EXPECT_EQ(r.run.error_code, 0);
  EXPECT_TRUE(r.errors.empty());
  EXPECT_EQ(r.state.cell_upper, 340);
  EXPECT_EQ(r.state.plan_upper, 17000);
  EXPECT_FALSE(r.line_left);
  EXPECT_FALSE(r.train_left);
}

}  // namespace
}  // namespace sc
