// The window's Run on its state: what it keeps of a Run that did not start,
// and the seed it carries from Run to Run.

#include "app/run_job.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "tests/support/small_data_sets.h"

namespace tavo {
namespace {

struct RunJob : ::testing::Test {
  RunJob() {
    previous = QDir::currentPath();
    QDir::setCurrent(dir.path());
  }
  ~RunJob() override { QDir::setCurrent(previous); }

  QTemporaryDir dir;
  QString previous;
  WindowState state;
};

TEST_F(RunJob, BeforeALoadOnlyLogsWhy) {
  WindowRun run;
  run.seedText = "5";
  EXPECT_FALSE(RunInWindow(state, run).has_value());
  EXPECT_EQ(state.log.Text(), "Can't run. Must load input data before running. Aborting.\n");
  EXPECT_EQ(state.State(), LoadState::kNotLoaded);
  EXPECT_FALSE(QDir(dir.path()).exists("temp0.out"));
}

// A seed box that holds no seed refuses the Run and keeps the seed the last
// Run continued to; a good one starts the next Run from it.
TEST_F(RunJob, SeedTextThatIsNotAnUnsignedNumberKeepsTheCarriedSeed) {
  state.Adopt(SmallMatrix(true));
  WindowRun run;
  run.requested.ShufSamples = true;
  run.seedText = "42";
  const std::optional<std::uint32_t> next = RunInWindow(state, run);
  ASSERT_TRUE(next.has_value());
  EXPECT_EQ(state.settings.Seed, *next);
  EXPECT_EQ(state.State(), LoadState::kRun);
  for (const char* text : {"", "abc", "-5", "12x", "4294967296"}) {
    run.seedText = text;
    EXPECT_FALSE(RunInWindow(state, run).has_value()) << text;
    EXPECT_EQ(state.settings.Seed, *next) << text;
  }
  run.seedText = std::to_string(*next);
  EXPECT_NE(RunInWindow(state, run), next);
}

}  // namespace
}  // namespace tavo
