/*
 * Checks the truncated lognormal fit, the lambda table it is tested alongside, and Fisher's alpha.
 * The table tests pin exact entries and the lookup between and beyond them. The fit tests compare
 * total richness, mean and variance in log2 units with reference numbers, then follow the same
 * values into an EstimateRecord and into the cumulative curve. The alpha cases depend on the
 * tolerance passed in, since it decides where the iteration stops.
 */
#include "estimators/lognormal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "estimators/cohen_lambda_table.h"
#include "estimators/fisher_alpha.h"

namespace tavo {
namespace {

TEST(CohenLambda, TableReproducesThePublishedRows) {
  const struct {
    double theta;
    double lambda;
  } rows[] = {{0.050, 0.0},    {0.100, 0.0009}, {0.200, 0.02236}, {0.300, 0.09815}, {0.400, 0.2678},
              {0.500, 0.5989}, {0.600, 1.228},  {0.700, 2.477},   {0.800, 5.33},    {0.859, 9.18}};
  for (const auto& row : rows) EXPECT_EQ(CohenLambda(row.theta), row.lambda) << row.theta;
}

// A theta between two grid points takes the entry below it: 0.5005 gives the value of 0.500.
// Outside the grid the end entries hold, 0.0 below 0.050 and 9.18 above 0.859.
TEST(CohenLambda, StepLookupWithoutInterpolation) {
  const struct {
    double theta;
    double lambda;
  } cases[] = {{0.04, 0.0}, {0.5, 0.5989}, {0.5005, 0.5989},
               {0.9, 9.18}, {0.859, 9.18}, {-1.0, 0.0}};
  for (const auto& c : cases) EXPECT_EQ(CohenLambda(c.theta), c.lambda) << c.theta;
}

// 810 entries in steps of 0.001 end at 0.050 + 0.809 = 0.859. Theta must rise strictly, while
// lambda may repeat.
TEST(CohenLambda, GridIsTheThousandthsFrom0050To0859) {
  ASSERT_EQ(kCohenTheta.size(), 810u);
  for (std::size_t i = 0; i < kCohenTheta.size(); ++i) {
    EXPECT_NEAR(kCohenTheta[i], 0.050 + 0.001 * static_cast<double>(i), 1e-12);
    if (i > 0) {
      EXPECT_GT(kCohenTheta[i], kCohenTheta[i - 1]);
      EXPECT_GE(kCohenLambda[i], kCohenLambda[i - 1]);
    }
  }
}

struct LognormalCase {
  const char* name;
  std::vector<double> abundances;
  double S_LN;
  double log2Mean;
  double log2Variance;
};

// Zero abundances do not count as species: {5, 5, 5, 0, 5} has n = 4. With no spread in the logs
// the variance is 0 and nothing is added to n.
TEST(LognormalFit, TruncatedNormalOfLogAbundances) {
  // Expected values from an independent evaluation of the fit.
  const LognormalCase cases[] = {
      {"equal abundances: S_LN = n", {5, 5, 5, 0, 5}, 4, std::log2(5.0), 0},
      {"one species", {0, 7, 0}, 1, std::log2(7.0), 0},
      {"octaves",
       {1, 2, 4, 8, 16, 1, 1, 3, 0, 0},
       8.902388274246087,
       1.120072190703065,
       2.770062097049161},
      {"wide",
       {1, 1, 1, 2, 3, 5, 9, 20, 50, 120},
       13.501923525813696,
       1.083688622257904,
       10.426431886256637},
  };
  for (const LognormalCase& c : cases) {
    const LognormalResult r = LognormalFit(c.abundances);
    EXPECT_NEAR(r.S_LN, c.S_LN, 1e-9) << c.name;
    EXPECT_NEAR(r.log2Mean, c.log2Mean, 1e-9) << c.name;
    EXPECT_NEAR(r.log2Variance, c.log2Variance, 1e-9) << c.name;

    // The integer form over counts gives the same numbers, bit for bit.
    std::vector<std::int32_t> counts(c.abundances.begin(), c.abundances.end());
    // The abundances are whole numbers, so the conversion to counts loses nothing and exact
    // equality can be asked for.
    const LognormalResult ri = LognormalFit(counts);
    EXPECT_EQ(ri.S_LN, r.S_LN) << c.name;
    EXPECT_EQ(ri.log2Mean, r.log2Mean) << c.name;
  }
}

// Zero species yields a non-finite S_LN instead of 0, so a caller has to test for it before using
// the result.
TEST(LognormalFit, NoSpeciesGivesNonFiniteValues) {
  const LognormalResult r = LognormalFit(std::vector<double>{0, 0});
  EXPECT_FALSE(std::isfinite(r.S_LN));
}

TEST(LnEstimate, StoresEstimateMeanAndStandardDeviation) {
  const std::vector<std::int32_t> pool{1, 2, 4, 8, 16, 1, 1, 3, 0, 0};
  EstimateRecord e;
  LnEstimate(pool, e);
  EXPECT_NEAR(e.LN, 8.902388274246087, 1e-9);
  EXPECT_NEAR(e.LN_log2mn, 1.120072190703065, 1e-9);
  // The record keeps the standard deviation, while LognormalFit returns the variance; hence the
  // square root.
  EXPECT_NEAR(e.LN_log2sd, std::sqrt(2.770062097049161), 1e-9);
}

// The curve starts at abundance 0.5, where it is 0. At the far end it reaches 8, not S_LN = 8.90,
// because the part of the fitted curve below 0.5 is left out.
TEST(LognormalCumulative, RunsFromTheVeilToTheFittedTotal) {
  const std::vector<double> abundances{1, 2, 4, 8, 16, 1, 1, 3};
  const LognormalResult r = LognormalFit(abundances);
  const std::vector<double> out =
      LognormalCumulative(r.S_LN, r.log2Mean, r.log2Variance, std::vector<double>{0.5, 4, 1e12});
  EXPECT_NEAR(out[0], 0.0, 1e-12);
  EXPECT_GT(out[1], 0.0);
  EXPECT_NEAR(out[2], 8.0, 1e-6);  // the n observed species
}

struct FisherCase {
  const char* name;
  double N;
  double S;
  double tol;
  double alpha;
};

TEST(FisherAlpha, FixedPointOfTheLogSeries) {
  const FisherCase cases[] = {
      {"driver tolerance", 100, 20, 0.001, 7.519741608765407},
      {"display tolerance", 100, 20, 0.00001, 7.517700132541249},
      {"only singletons: slow but ends, alpha large", 50, 50, 0.001, 1124.6734791919857},
      {"empty pool", 0, 0, 0.001, 0},
      {"no species", 10, 0, 0.001, 0},
  };
  for (const FisherCase& c : cases)
    EXPECT_NEAR(FisherAlpha(c.N, c.S, c.tol), c.alpha, 1e-9) << c.name;
}

}  // namespace
}  // namespace tavo
