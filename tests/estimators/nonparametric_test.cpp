/*
 * Checks the richness estimators that work from counts of rare species: Chao, jackknife, bootstrap
 * and the coverage pair ACE and ICE. Classes builds the CountRecord they read, and each estimator
 * writes its results into an EstimateRecord. The abundance and incidence versions are fed the same
 * numbers through Freq and Ubiq and must agree. The expected values also fix the fallbacks for few
 * samples, missing doubletons and short class lists.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <random>
#include <vector>

#include "estimators/ace.h"
#include "estimators/bootstrap.h"
#include "estimators/chao.h"
#include "estimators/jackknife.h"

namespace tavo {
namespace {

// Entry i of ubiq is the number of species found in exactly i samples; entry i of freq is the
// number with exactly i individuals. Entry 0 is a placeholder here, so the singletons sit at index
// 1.
CountRecord Classes(double S, std::vector<double> ubiq, std::vector<double> freq = {}) {
  CountRecord c;
  c.Sobs = S;
  c.Ubiq.assign(ubiq.begin(), ubiq.end());
  c.Freq.assign(freq.begin(), freq.end());
  return c;
}

struct ChaoCase {
  const char* name;
  double S;
  std::vector<double> classes;
  double expected;
};

// The estimate is S + f1^2 / (2 f2): with f1 = 3 and f2 = 2 it is 10 + 9/4 = 12.25. When f2 is 0,
// or the list ends before index 2, the result is S, which avoids both the division by zero and a
// read past the end.
TEST(Chao, SquaredRareClassOverTwiceTheNext) {
  const ChaoCase cases[] = {
      {"no doubletons gives S", 10, {0, 3, 0}, 10},
      {"one doubleton", 10, {0, 3, 1}, 14.5},
      {"worked case", 10, {0, 3, 2, 1}, 12.25},
      {"classes shorter than 3", 4, {0, 4}, 4},
  };
  for (const ChaoCase& c : cases) {
    EstimateRecord e;
    // Chao1 reads Freq and Chao2 reads Ubiq, so the same classes go into a different argument of
    // Classes for each.
    Chao1(Classes(c.S, {}, c.classes), e);
    Chao2(Classes(c.S, c.classes), e);
    EXPECT_DOUBLE_EQ(e.Chao1, c.expected) << c.name;
    EXPECT_DOUBLE_EQ(e.Chao2, c.expected) << c.name;
  }
}

TEST(Jackknife, WorkedCaseOfFourSamples) {
  const CountRecord counts = Classes(10, {0, 3, 2, 1, 0});
  EstimateRecord e;
  Jackknife(counts, e, 4, true);
  // Jack1 = 10 + 3 * 3/4 = 12.25, and Jack2 = 10 + 3 * 5/4 - 2 * 4/12 = 13.0833.
  EXPECT_DOUBLE_EQ(e.Jack1, 12.25);
  EXPECT_NEAR(e.Jack2, 13.0833, 5e-5);
  EXPECT_DOUBLE_EQ(e.Jack3, 13.375);
  EXPECT_DOUBLE_EQ(e.Jack4, 13.375);
  // Order 5 needs at least five samples; an order that cannot be computed stays 0.
  EXPECT_EQ(e.Jack5, 0.0);
  EXPECT_DOUBLE_EQ(e.BO, 12.25);
  EXPECT_EQ(e.Order, 1.0);

  const JackknifeTests t = ComputeJackknives(10, {0, 3, 2, 1, 0, 0}, 4);
  EXPECT_NEAR(t.V[2], 1.00309, 5e-6);
  // T2 = (13.0833 - 12.25) / sqrt(1.00309) = 0.832, which is not significant, so the choice above
  // stays at order 1 and BO equals Jack1.
  EXPECT_NEAR(t.T[2], 0.832, 5e-4);
  EXPECT_FALSE(t.Significant(2));
}

struct JackknifeCase {
  const char* name;
  int m;
  double S;
  std::vector<double> ubiq;
  bool interpolate;
  double jack[5];
  double BO;
  double Order;
};

// Expected values from an independent evaluation of the formulas.
TEST(Jackknife, OrdersAndBurnhamOvertonChoice) {
  // The tests run upward, and the first one that is not significant selects the order below it: T3
  // selects 2, T5 selects 4. Interpolation then moves BO between that order and the one beneath,
  // as in 10.26 between Jack1 = 10.17 and Jack2 = 12.97, while Order keeps the whole number. If no
  // test fails, BO is Jack4 and is not interpolated.
  const JackknifeCase cases[] = {
      {"one sample: Jack1 = S, no higher order", 1, 7, {0, 7}, true, {7, 0, 0, 0, 0}, 7, 1},
      {"two samples: Jack2 exists, no test", 2, 10, {0, 6, 4}, true, {13, 13, 0, 0, 0}, 13, 1},
      {"fewer than two species: no higher order", 5, 1, {0, 1}, true, {1.8, 0, 0, 0, 0}, 1.8, 1},
      {"three samples, T2 significant: Jack2 without interpolation",
       3,
       5,
       {0, 3, 0, 0, 0},
       true,
       {7, 8, 8, 0, 0},
       8,
       2},
      {"T3 not significant, interpolation off",
       6,
       6,
       {0, 5, 1, 0, 0, 0},
       false,
       {10.166666666666668, 12.966666666666667, 14.766666666666666, 15.833333333333334,
        16.333333333333336},
       12.966666666666667,
       2},
      {"T3 not significant, interpolation on",
       6,
       6,
       {0, 5, 1, 0, 0, 0},
       true,
       {10.166666666666668, 12.966666666666667, 14.766666666666666, 15.833333333333334,
        16.333333333333336},
       10.264814840483142,
       2},
      {"all tests significant: Jack4, never Jack5",
       6,
       10,
       {0, 5, 0, 0, 0, 0},
       true,
       {14.166666666666668, 17.5, 20.0, 21.666666666666668, 22.5},
       21.666666666666668,
       4},
      {"T5 not significant, interpolation on: between Jack3 and Jack4",
       6,
       20,
       {0, 10, 2, 2, 1, 0, 0},
       true,
       {28.333333333333336, 33.93333333333334, 37.983333333333334, 40.705555555555556,
        42.080555555555556},
       38.01321047168089,
       4},
      {"T5 not significant, interpolation off",
       6,
       20,
       {0, 10, 2, 2, 1, 0, 0},
       false,
       {28.333333333333336, 33.93333333333334, 37.983333333333334, 40.705555555555556,
        42.080555555555556},
       40.705555555555556,
       4},
  };
  for (const JackknifeCase& c : cases) {
    EstimateRecord e;
    Jackknife(Classes(c.S, c.ubiq), e, c.m, c.interpolate);
    const double got[5] = {e.Jack1, e.Jack2, e.Jack3, e.Jack4, e.Jack5};
    for (int k = 0; k < 5; ++k) EXPECT_NEAR(got[k], c.jack[k], 1e-9) << c.name << " Jack" << k + 1;
    EXPECT_NEAR(e.BO, c.BO, 1e-9) << c.name;
    EXPECT_EQ(e.Order, c.Order) << c.name;
  }
}

TEST(Jackknife, CoefficientsStayExactForManySamples) {
  // m(m-1)(m-2)(m-3)(m-4) is past the 32-bit range at m = 100.
  const JackknifeCoefficients c(100);
  // a[5][5] is 95^5 / (100 * 99 * 98 * 97 * 96) = 7737809375 / 9034502400. The denominator would
  // overflow a 32-bit integer and spoil the coefficient.
  EXPECT_NEAR(c.a[5][5], 0.856473221480355, 1e-14);
  EXPECT_NEAR(c.a[5][4], 4.41951177034388, 1e-13);
  EXPECT_DOUBLE_EQ(c.a[1][1], 0.99);
  EXPECT_DOUBLE_EQ(c.d(2, 1), c.a[2][1] - c.a[1][1]);
  const JackknifeCoefficients three(3);
  EXPECT_EQ(three.a[4][1], 0.0);  // rows with m < k stay 0
  EXPECT_EQ(three.a[5][5], 0.0);
}

// Each observed species adds (1 - y/m)^m. With m = 4 that is 3 * 0.31640625 + 2 * 0.0625 +
// 0.00390625 = 1.078125, and the species found in all four samples add 0. Species with y = 0 have
// to be skipped, or each would add a full 1.
TEST(Bootstrap, SumsTheChanceOfMissingEachSpecies) {
  const std::vector<std::int32_t> incidence{1, 1, 1, 2, 2, 3, 4, 4, 4, 4, 0, 0};
  EstimateRecord e;
  Bootstrap(Classes(10, {}), e, incidence, 4);
  EXPECT_DOUBLE_EQ(e.Boot, 11.078125);

  const std::vector<std::int32_t> one_sample{1, 1, 0, 1};
  Bootstrap(Classes(3, {}), e, one_sample, 1);
  EXPECT_EQ(e.Boot, 3.0);
}

// The job's table of terms must give the same bits as the pow per species,
// also for incidences beyond the table's width and m beyond its rows.
TEST(Bootstrap, TableOfTermsGivesTheSameBitsAsThePowPerSpecies) {
  const BootstrapTerms terms(300);
  std::mt19937 rng(7);
  for (int trial = 0; trial < 200; ++trial) {
    const int m = 1 + static_cast<int>(rng() % 400);
    std::vector<std::int32_t> incidence(1 + rng() % 500);
    // About a third of the species are absent and the others lie in 1..m, since a species cannot
    // occur in more samples than there are.
    for (std::int32_t& y : incidence)
      y = rng() % 3 == 0 ? 0 : 1 + static_cast<std::int32_t>(rng() % static_cast<unsigned>(m));
    EstimateRecord plain, table;
    const CountRecord counts = Classes(static_cast<double>(incidence.size()), {});
    Bootstrap(counts, plain, incidence, m);
    Bootstrap(counts, table, incidence, m, terms);
    // Comparing the bit patterns is stricter than comparing doubles, which would accept 0.0 for
    // -0.0.
    ASSERT_EQ(std::bit_cast<std::uint64_t>(plain.Boot), std::bit_cast<std::uint64_t>(table.Boot))
        << "m " << m;
  }
}

struct CoverageCase {
  const char* name;
  std::vector<double> classes;
  double S;
  int q;
  bool recalcC;
  bool recalcCV;
  double expected;
};

// Worked case: 6 rare species with 10 individuals give coverage 1 - 3/10 = 0.7, and the estimate
// is 4 + 6/0.7 + (3/0.7) * 0.142857 = 13.18367. The recalculations apply only when g0 exceeds 0.5.
// The uneven classes have g0 = 0.953, so there each flag changes the result.
TEST(AceIce, CoverageEstimateWithItsFourMethods) {
  const std::vector<double> worked{0, 3, 2, 1, 0, 0, 0, 0, 0, 0, 0};
  // Eight species at abundance 9 and five above the cutoff of 10.
  const std::vector<double> uneven{0, 6, 1, 0, 0, 0, 0, 0, 0, 8, 0};
  const CoverageCase cases[] = {
      {"worked case", worked, 10, 3, false, false, 13.183673469387754},
      {"g0 <= 0.5 keeps the simple value", worked, 10, 3, true, true, 13.183673469387754},
      {"one sample gives S", worked, 10, 0, false, false, 10},
      {"no doubletons gives S", {0, 4, 0, 3}, 9, 3, true, false, 9},
      {"simple", uneven, 20, 3, false, false, 27.3959094229},
      {"recalc coverage", uneven, 20, 3, true, false, 27.0838647959},
      {"recalc CV", uneven, 20, 3, false, true, 31.9796905979},
      {"recalc coverage and CV", uneven, 20, 3, true, true, 31.8248974421},
  };
  for (const CoverageCase& c : cases) {
    RunSettings settings;
    settings.RecalcC = c.recalcC;
    settings.RecalcCV = c.recalcCV;
    EstimateRecord e;
    Ace(Classes(c.S, {}, c.classes), e, c.q, settings);
    Ice(Classes(c.S, c.classes), e, c.q, settings);
    EXPECT_NEAR(e.ACE, c.expected, 1e-9) << c.name;
    EXPECT_NEAR(e.ICE, c.expected, 1e-9) << c.name;
  }
}

// q counts from 0, so q = 3 means four samples: g0 = (6/0.7) * (4/3) * (10/100) - 1 = 0.142857.
// The 11 is the length of the class list and the 10 is S.
TEST(AceIce, WorkedCaseSquaredCv) {
  const CoverageResult r = CoverageEstimate(std::vector<double>{0, 3, 2, 1, 0, 0, 0, 0, 0, 0, 0},
                                            11, 10, 3, false, false);
  EXPECT_NEAR(r.g0, 0.142857, 5e-7);
  EXPECT_NEAR(r.estimate, 13.18367, 5e-6);
}

}  // namespace
}  // namespace tavo
