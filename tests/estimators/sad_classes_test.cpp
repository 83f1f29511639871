/*
 * Pins how abundances are grouped into classes and summed up to given bounds, on inputs small
 * enough to work out by hand. One call gives the class edges with their observed counts; others
 * turn abundances into running species totals, or totals back into per-class numbers. The
 * log-series checks take the model along the same path, from a fit to the species expected up to
 * each bound. Whole vectors are compared exactly, without a tolerance.
 */
#include "estimators/sad_classes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "estimators/log_series.h"

namespace tavo {
namespace {

struct BinCase {
  const char* name;
  std::vector<double> values;
  double base;
  std::vector<double> edges;
  std::vector<double> counts;
};

TEST(LogBins, PowersOfTheBase) {
  // A class holds its lower edge but not its upper one: in base 2, the class 4..8 gets 4, 5, 6 and
  // 7, and 8 opens the next. The last count belongs to the top edge, which every value stays
  // below, so it is 0 and counts is as long as edges.
  const BinCase cases[] = {
      {"base 2 on 1..8: whole top adds a class",
       {1, 2, 3, 4, 5, 6, 7, 8},
       2,
       {0, 1, 2, 4, 8, 16},
       {0, 1, 2, 4, 1, 0}},
      {"base 10, top 100 whole", {0, 3, 10, 99, 100}, 10, {0, 1, 10, 100, 1000}, {1, 1, 2, 1, 0}},
      {"base 3 on 1..9", {1, 2, 3, 8, 9}, 3, {0, 1, 3, 9, 27}, {0, 2, 2, 1, 0}},
      {"top not whole", {1, 5}, 2, {0, 1, 2, 4, 8}, {0, 1, 0, 1, 0}},
      {"values below 1 lower the first edge",
       {0.25, 1, 3},
       2,
       {0, 0.25, 0.5, 1, 2, 4},
       {0, 1, 0, 1, 1, 0}},
      {"no positive value: three classes", {0, 0}, 2, {0, 1, 2}, {2, 0, 0}},
  };
  for (const BinCase& c : cases) {
    const LogBinning b = LogBins(c.values, c.base);
    EXPECT_EQ(b.K, static_cast<int>(c.edges.size())) << c.name;
    EXPECT_EQ(b.edges, c.edges) << c.name;
    EXPECT_EQ(b.counts, c.counts) << c.name;
  }
}

TEST(LogBins, UnusableBaseGivesNoClasses) {
  const std::vector<double> values{1, 2, 1000};
  // 1 + 1e-12 is above one, yet going from 1 to 1000 would take about ln(1000) / 1e-12, some 7e12
  // classes.
  for (double base : {1.0, 0.5, -2.0, 1.0 + 1e-12, std::nan("")}) {
    const LogBinning b = LogBins(values, base);
    EXPECT_EQ(b.K, 0) << base;
    EXPECT_TRUE(b.edges.empty() && b.counts.empty()) << base;
  }
}

TEST(Differences, PerClassFromCumulative) {
  EXPECT_EQ(Differences(std::vector<double>{2, 3, 3, 7}), (std::vector<double>{2, 1, 0, 4}));
  EXPECT_TRUE(Differences(std::vector<double>{}).empty());
}

TEST(DistinctCumulative, SkipsValuesBelowOneAndCompacts) {
  std::vector<double> values{0.5, 0.9, 1, 1, 2, 5, 5, 5};
  std::vector<double> cum;
  // Two 1s give 2, the 2 makes 3 and three 5s make 6. Only the first 3 entries are results; cum
  // keeps the input's length, with zeros behind them.
  ASSERT_EQ(DistinctCumulative(values, cum), 3u);
  EXPECT_EQ((std::vector<double>(values.begin(), values.begin() + 3)),
            (std::vector<double>{1, 2, 5}));
  EXPECT_EQ((std::vector<double>(cum.begin(), cum.begin() + 3)), (std::vector<double>{2, 3, 6}));
  EXPECT_EQ(cum[3], 0.0);

  std::vector<double> none{0.1, 0.2};
  // Reusing cum shows that the totals of the earlier call do not survive.
  EXPECT_EQ(DistinctCumulative(none, cum), 0u);
  EXPECT_EQ(cum, (std::vector<double>{0, 0}));
}

TEST(LogSeries, FitAndCumulativeCounts) {
  const LogSeriesParameters p =
      LogSeriesFit(std::vector<double>{0, 50, 20, 10, 5, 5, 3, 2, 2, 1, 1, 1, 0});
  // 100 individuals of 11 species.
  EXPECT_NEAR(11.0, p.alpha * std::log(1.0 + 100.0 / p.alpha), 1e-3);
  EXPECT_DOUBLE_EQ(p.x, 100.0 / (100.0 + p.alpha));

  // With alpha 1 and x 0.5, abundance k adds 0.5^k / k, so the bound 4 also takes in the term for
  // 3, which is not in the list.
  const std::vector<double> out = LogSeriesCumulative(1.0, 0.5, std::vector<double>{1, 2, 4});
  EXPECT_DOUBLE_EQ(out[0], 0.5);
  EXPECT_DOUBLE_EQ(out[1], 0.625);
  EXPECT_DOUBLE_EQ(out[2], 0.625 + 0.125 / 3 + 0.0625 / 4);

  // A class edge of 0 holds nothing; a last bound between integers carries
  // the total of the abundances below it.
  const std::vector<double> edges =
      LogSeriesCumulative(1.0, 0.5, std::vector<double>{0, 1, 2, 2.5});
  EXPECT_EQ(edges, (std::vector<double>{0, 0.5, 0.625, 0.625}));
}

}  // namespace
}  // namespace tavo
