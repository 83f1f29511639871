// The comparison as a whole: the shared-species intervals, the bootstrap
// assemblage of the worked example, the edge cases and refusals, and the
// properties any data must keep (symmetry, bounds, the N = 2 cross-check,
// the same numbers with any number of threads).

#include "compare/comparison.h"

#include <gtest/gtest.h>

#include <cmath>

#include "compare/detection.h"
#include "compare/pair_bootstrap.h"
#include "compare/pair_measures.h"
#include "compare/set_measures.h"
#include "random/binomial_draw.h"
#include "worked_examples.h"

namespace tavo {
namespace {

// The species count comes from the first row, so there must be a first row and the others need its
// length. Names follow position: the second row is "B", which the refusal test relies on.
AssemblageSet AbundanceSet(const std::vector<std::vector<std::int64_t>>& rows) {
  AssemblageSet set{DataKind::kAbundance, static_cast<std::int32_t>(rows[0].size()), {}};
  for (std::size_t k = 0; k < rows.size(); ++k)
    set.members.push_back(MakeAssemblage(std::string(1, static_cast<char>('A' + k)), rows[k]));
  return set;
}

// Everything but the set, the replicates and the threads is held fixed, the constant 7 included,
// so two results can differ through these three alone.
CompareResult Compare(const AssemblageSet& set, int replicates, std::int32_t threads = 1) {
  WorkerPool pool(threads);
  ComparisonSettings options;
  options.replicates = replicates;
  return CompareAssemblages(set, options, 7, pool);
}

// A measure that r.measures lacks gives measures.size(), one past the last column, so ask only for
// measures the result holds.
std::size_t Column(const CompareResult& r, Measure m) {
  return static_cast<std::size_t>(std::find(r.measures.begin(), r.measures.end(), m) -
                                  r.measures.begin());
}

TEST(SharedSpecies, AnalyticErrorAndInterval) {
  struct Case {
    const char* name;
    AssemblageSet set;
    Measure measure;
    double estimate, se, lower, upper;  // lower, upper < 0: not given
  };
  // In zero_doubletons both samples hold 15 individuals and share 4 species, two of them
  // singletons in the first and two in the second. Each side adds 14/15 * 2 * 1 / (2 * (0 + 1)) =
  // 14/15, so the estimate is 4 + 28/15 = 5.86667.
  const Case cases[] = {
      {"abundance", AbundancePair(), Measure::kSharedSpecies, 11.3896, 4.26069, 8.50286, 30.8474},
      {"abundance_bc", AbundancePair(), Measure::kSharedSpeciesBc, 9.29481, 2.10980, -1, -1},
      {"incidence", IncidenceTriple(), Measure::kSharedSpecies, 5.65, 1.41860, 5.04857, 13.6981},
      // f_+2 = 0 and f_22 = 0: every term takes the bias-corrected form.
      {"zero_doubletons", AbundanceSet({{5, 3, 1, 1, 1, 4, 0}, {4, 1, 3, 1, 0, 0, 6}}),
       Measure::kSharedSpecies, 5.86667, 3.49752, -1, -1},
      {"nothing_shared", AbundanceSet({{4, 2, 1, 1, 0, 0, 0, 0}, {0, 0, 0, 0, 3, 2, 1, 1}}),
       Measure::kSharedSpecies, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    const CompareResult r = Compare(c.set, 0);
    const MeasureRow& row = r.PairRow(0, Column(r, c.measure));
    // Expected values carry six significant digits, so the tolerance is relative above 1 and
    // absolute below: 30.8474 may be off by 0.00015, an expected 0 by 5e-6.
    EXPECT_NEAR(row.estimate, c.estimate, 5e-6 * std::max(1.0, c.estimate)) << c.name;
    EXPECT_NEAR(row.se, c.se, 5e-6 * std::max(1.0, c.se)) << c.name;
    // The limits of nothing_shared are 0, not negative, so its interval is still checked.
    if (c.lower < 0) continue;
    EXPECT_NEAR(row.lower, c.lower, 5e-6 * std::max(1.0, c.lower)) << c.name;
    EXPECT_NEAR(row.upper, c.upper, 5e-6 * std::max(1.0, c.upper)) << c.name;
  }
}

// The bootstrap assemblage of the first two of a set, with what it is built from.
struct PairParts {
  AssemblageSums sums[2];
  Detection detections[2];
  PairAssemblage pa;
};

// Takes members 0 and 1, so the set needs at least two. Detection reads the sums, and the pair's
// assemblage reads both, which fixes the order of the steps.
PairParts PartsOf(const AssemblageSet& set) {
  PairParts p;
  for (int k = 0; k < 2; ++k) {
    p.sums[k] = SumsOf(set.members[k], set.kind);
    p.detections[k] = DetectionOf(set.members[k], p.sums[k], set.kind);
  }
  p.pa = BuildPairAssemblage({set.kind, &set.members[0], &set.members[1], &p.sums[0], &p.sums[1],
                              &p.detections[0], &p.detections[1]});
  return p;
}

TEST(PairBootstrap, AssemblageOfTheWorkedExample) {
  const PairParts parts = PartsOf(AbundancePair());
  const PairAssemblage& pa = parts.pa;
  const Detection& d1 = parts.detections[0];
  const Detection& d2 = parts.detections[1];
  // 8 shared, R1 (5), R2 (4) with 3 of g_1 = 3 picked, g_0 = 1, one new in
  // each assemblage only.
  EXPECT_EQ(pa.columns[0].size(), 20u);
  // picks[k] rows of block k also get a share in the other column. Here one of the first's five
  // own species is placed in column 1 at 0.0436392, and three of the second's four in column 0 at
  // 0.0261552.
  EXPECT_EQ(pa.picks[0], 1);
  EXPECT_EQ(pa.picks[1], 3);
  EXPECT_NEAR(pa.placed[0], 0.0261552, 5e-8);
  EXPECT_NEAR(pa.placed[1], 0.0436392, 5e-8);
  // Rare species give up most of the share set aside for undetected ones: 8 of 37 individuals is
  // 0.216216 and hardly moves, while a singleton's 1/37 = 0.027027 falls to 0.0101049.
  EXPECT_NEAR(pa.columns[0][5], 0.216171, 5e-7);  // s6
  EXPECT_NEAR(pa.columns[1][5], 0.0971832, 5e-8);
  EXPECT_NEAR(pa.columns[0][0], 0.0101049, 5e-8);  // a singleton of A1
  // The deficit is the estimated share of undetected species. A1 has 37 individuals, 5 singletons
  // and 3 doubletons: 5/37 * (36 * 5) / (36 * 5 + 2 * 3) = 0.130776, which leaves 0.869224.
  EXPECT_NEAR(1.0 - d1.deficit, 0.869224, 5e-7);
  EXPECT_NEAR(1.0 - d2.deficit, 0.869082, 5e-7);
}

// The pair's replicates come from its assemblages' own draws with the
// undetected species' share spread afterwards; drawn instead straight from
// the pair's columns, as one pair alone would be, the standard errors must
// agree (up to the noise of 4,000 replicates each).
std::vector<double> DirectStandardErrors(const AssemblageSet& set, int replicates,
                                         const std::vector<Measure>& measures) {
  const PairParts parts = PartsOf(set);
  const PairAssemblage& pa = parts.pa;
  RandomGenerator rng;
  rng.SeedGenerator(2024);
  std::vector<double> sum(measures.size(), 0.0), squares(measures.size(), 0.0);
  std::vector<int> n(measures.size(), 0);
  for (int b = 0; b < replicates; ++b) {
    // A fresh copy per replicate: the picks overwrite rows, and without the copy those of earlier
    // replicates would pile up.
    std::vector<double> column[2] = {pa.columns[0], pa.columns[1]};
    std::vector<std::int32_t> chosen;
    for (int k = 0; k < 2; ++k) {
      ChooseRows(rng, pa.blockBegin[k], pa.blockEnd[k], pa.picks[k], chosen);
      // The share goes crosswise: a row picked in block 0 becomes present in column 1, and the
      // reverse. So a species seen in one sample can be shared in a replicate.
      for (std::int32_t row : chosen) column[1 - k][row] = pa.placed[1 - k];
    }
    std::vector<std::int64_t> counts[2];
    for (int k = 0; k < 2; ++k) {
      counts[k].resize(column[k].size());
      if (set.kind == DataKind::kAbundance) {
        MultinomialDraw(rng, pa.sizes[k], column[k], counts[k]);
      } else {
        // Incidence rows are drawn independently, as the number of sampling units that hold the
        // species, so the total varies, while an abundance sample keeps its size. The min keeps a
        // share above 1 a valid probability.
        for (std::size_t i = 0; i < column[k].size(); ++i)
          counts[k][i] = BinomialDraw(rng, pa.sizes[k], std::min(1.0, column[k][i]));
      }
    }
    const std::int64_t units[2] = {set.kind == DataKind::kIncidence ? pa.sizes[0] : 0,
                                   set.kind == DataKind::kIncidence ? pa.sizes[1] : 0};
    const AssemblageSums r1 = SumsOfCounts(counts[0], set.kind, units[0]);
    const AssemblageSums r2 = SumsOfCounts(counts[1], set.kind, units[1]);
    // A sample without any occurrence has no shares to compare, so the replicate is dropped for
    // all measures.
    if (r1.total == 0 || r2.total == 0) continue;
    std::vector<SharedCount> shared;
    for (std::size_t i = 0; i < counts[0].size(); ++i)
      if (counts[0][i] > 0 && counts[1][i] > 0) shared.push_back({counts[0][i], counts[1][i]});
    const MeasureValues v = PairValues({set.kind, &r1, &r2, shared}, AllMeasures());
    for (std::size_t m = 0; m < measures.size(); ++m) {
      const double x = v[Index(measures[m])].estimate;
      // An undefined estimate drops out of its own measure alone, which is why n is counted per
      // measure. One NaN let into the sums would turn the standard error into NaN.
      if (std::isnan(x)) continue;
      sum[m] += x, squares[m] += x * x, ++n[m];
    }
  }
  std::vector<double> se(measures.size());
  // Standard deviation from running sums: estimates 1, 2, 3 give (14 - 36/3) / 2 = 1. It is not
  // divided by the root of n, as the spread of the replicates is itself the standard error.
  for (std::size_t m = 0; m < measures.size(); ++m)
    se[m] = std::sqrt((squares[m] - sum[m] * sum[m] / n[m]) / (n[m] - 1));
  return se;
}

TEST(PairBootstrap, SharedDrawsGiveTheDirectStandardErrors) {
  AssemblageSet incidence = IncidenceTriple();
  incidence.members.resize(2);
  // f2 = 0 in the second: its column does not sum to 1 before normalising.
  const AssemblageSet unnormalised = AbundanceSet({{5, 3, 1, 1, 1, 4, 0}, {4, 1, 3, 1, 0, 0, 6}});
  for (const AssemblageSet& set : {AbundancePair(), incidence, unnormalised}) {
    const CompareResult r = Compare(set, 4000);
    // Shared-species numbers are left out: their standard error is analytic, so the replicates say
    // nothing about it.
    std::vector<Measure> similarities;
    for (Measure m : r.measures)
      if (IsSimilarity(m)) similarities.push_back(m);
    const std::vector<double> direct = DirectStandardErrors(set, 4000, similarities);
    for (std::size_t m = 0; m < similarities.size(); ++m) {
      const double se = r.PairRow(0, Column(r, similarities[m])).se;
      // The standard error of 4,000 roughly normal values has a relative noise near 1/sqrt(8000) =
      // 1.1%, the difference of two near 1.6%, so 8% is about five of these. The 1e-9 lets an
      // error of 0 match.
      EXPECT_NEAR(se, direct[m], 0.08 * direct[m] + 1e-9)
          << MeasureName(similarities[m]) << " " << set.members[0].name;
    }
  }
}

// Row by row, a replicate's counts average the pair's column shares (a row
// of the other's block: its share times the chance of being picked), times
// the sample's size.
TEST(PairBootstrap, ReplicateRowsAverageTheirShares) {
  const AssemblageSet set = AbundancePair();
  const PairParts parts = PartsOf(set);
  const PairAssemblage& pa = parts.pa;
  constexpr int kReplicates = 20000;
  RandomGenerator rng;
  rng.SeedGenerator(11);
  PairReplicate replicate;
  std::vector<double> mean[2] = {std::vector<double>(pa.columns[0].size(), 0.0),
                                 std::vector<double>(pa.columns[1].size(), 0.0)};
  for (int b = 0; b < kReplicates; ++b) {
    std::vector<std::int64_t> drawn[2];
    for (int k = 0; k < 2; ++k) {
      // The cell after the last species takes the draws that fall on undetected species;
      // DrawPairReplicate spreads them over the pair's rows.
      drawn[k].resize(set.members[k].species.size() + 1);
      DrawAssemblageReplicate(set.kind, parts.sums[k], parts.detections[k], rng, drawn[k]);
    }
    const std::span<const std::int64_t> spans[2] = {drawn[0], drawn[1]};
    DrawPairReplicate(pa, spans, rng, replicate);
    for (int k = 0; k < 2; ++k)
      for (std::size_t row = 0; row < mean[k].size(); ++row)
        mean[k][row] += static_cast<double>(replicate.counts[k][row]) / kReplicates;
  }
  for (int k = 0; k < 2; ++k) {
    const int other = 1 - k;
    std::vector<double> share = pa.columns[k];
    // Chance that a given row of the other block is picked. For k = 0 it is 3 of 4 rows, so each
    // gains 0.0261552 * 0.75 = 0.0196164 on average.
    const double picked = static_cast<double>(pa.picks[other]) /
                          static_cast<double>(pa.blockEnd[other] - pa.blockBegin[other]);
    for (std::int32_t row = pa.blockBegin[other]; row < pa.blockEnd[other]; ++row)
      share[row] += pa.placed[k] * picked;
    // The shares need not sum to 1. The number of picks is fixed, so the total is the same in all
    // replicates and the average share can simply be divided by it.
    double total = 0.0;
    for (double x : share) total += x;
    for (std::size_t row = 0; row < share.size(); ++row) {
      const double n = static_cast<double>(pa.sizes[k]);
      const double p = share[row] / total;
      // Standard error of the mean of kReplicates binomial counts. For the first sample's most
      // common species, n = 37 and p near 0.216, it is about 0.018 around a mean of 8. The 1e-12
      // serves rows with p = 0.
      const double sd = std::sqrt(n * p * (1.0 - p) / kReplicates);
      EXPECT_NEAR(mean[k][row], n * p, 5.0 * sd + 1e-12) << "column " << k << " row " << row;
    }
  }
}

TEST(Comparison, EdgeCases) {
  struct Case {
    const char* name;
    AssemblageSet set;
    Measure measure;
    double observed, estimate;  // NaN: undefined, and counted so
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // In nested, the second's 7 individuals fall on species the first holds in no smaller number, so
  // the observed Bray-Curtis is 2 * 7 / (20 + 7) = 0.518519. In singletons every count is 0 or 1,
  // so sums of x(x - 1) are 0 and an estimate that divides by them is undefined, though the
  // observed Morisita-Horn is 2 * 2 / (3 + 3) = 0.666667.
  const auto identical = AbundanceSet({{5, 3, 2, 1, 1, 1, 2}, {5, 3, 2, 1, 1, 1, 2}});
  const auto disjoint = AbundanceSet({{4, 2, 1, 1, 0, 0, 0, 0}, {0, 0, 0, 0, 3, 2, 1, 1}});
  const auto nested = AbundanceSet({{6, 4, 3, 2, 1, 1, 1, 2}, {3, 2, 0, 1, 0, 0, 1, 0}});
  const auto singletons = AbundanceSet({{1, 1, 1, 0}, {0, 1, 1, 1}});
  const Case cases[] = {
      // Unclipped, the q = 0 estimates are 1.33846 and 2.02326.
      {"identical", identical, Measure::kSorensen, 1, 1},
      {"identical", identical, Measure::kJaccard, 1, 1},
      {"identical", identical, Measure::kMorisitaHorn, 1, 1},
      {"identical", identical, Measure::kBrayCurtis, 1, 1},
      {"disjoint", disjoint, Measure::kSorensen, 0, 0},
      {"disjoint", disjoint, Measure::kChaoJaccard, 0, 0},
      {"disjoint", disjoint, Measure::kHorn, 0, 0},
      {"disjoint", disjoint, Measure::kRegionalOverlapAbsolute, 0, 0},
      {"disjoint", disjoint, Measure::kBrayCurtis, 0, 0},
      {"nested", nested, Measure::kBrayCurtis, 0.518519, 0.574074},
      {"nested", nested, Measure::kMorisitaHorn, 0.852225, 1},
      {"zero_doubletons", AbundanceSet({{5, 3, 1, 1, 1, 4, 0}, {4, 1, 3, 1, 0, 0, 6}}),
       Measure::kSorensen, 0.727273, 0.796380},
      {"only_singletons", singletons, Measure::kMorisitaHorn, 0.666667, nan},
      {"only_singletons", singletons, Measure::kRegionalOverlapAbsolute, 0.8, nan},
  };
  for (const Case& c : cases) {
    const CompareResult r = Compare(c.set, 50);
    const MeasureRow& row = r.PairRow(0, Column(r, c.measure));
    const std::string name = std::string(c.name) + " " + std::string(MeasureName(c.measure));
    EXPECT_NEAR(row.observed, c.observed, 5e-7) << name;
    if (std::isnan(c.estimate)) {
      EXPECT_TRUE(std::isnan(row.estimate)) << name;
      EXPECT_GT(r.undefinedEstimates, 0) << name;
      continue;
    }
    EXPECT_NEAR(row.estimate, c.estimate, 5e-7) << name;
    EXPECT_LE(row.lower, row.estimate) << name;
    EXPECT_GE(row.upper, row.estimate) << name;
    // Nothing shared: no replicate shares anything either.
    if (std::string(c.name) == "disjoint") {
      EXPECT_EQ(row.se, 0.0) << name;
    }
    if (std::string(c.name) == "identical") {
      // The estimate is cut to 1, yet the replicates differ from one another, so the error must
      // not collapse to 0 with it.
      EXPECT_GT(row.se, 0.0) << name;
    }
  }
}

TEST(Comparison, RefusesWhatCannotBeCompared) {
  AssemblageSet incidence = IncidenceTriple();
  incidence.members[1].units = 1;
  // An empty assemblage has too few individuals as well, so this case also fixes which of the two
  // answers wins.
  AssemblageSet empty = AbundanceSet({{3, 2, 1}, {0, 0, 0}});
  const struct {
    AssemblageSet set;
    CompareCheck check;
    const char* assemblage;
  } cases[] = {
      {AbundanceSet({{3, 2, 1}}), CompareCheck::kOneAssemblage, ""},
      {AbundanceSet({{3, 2, 1}, {0, 1, 0}}), CompareCheck::kTooFewIndividuals, "B"},
      {empty, CompareCheck::kEmptyAssemblage, "B"},
      {incidence, CompareCheck::kTooFewUnits, "B2"},
      {AbundancePair(), CompareCheck::kOk, ""},
  };
  for (const auto& c : cases) {
    const CheckedSet checked = CheckComparison(c.set, {});
    EXPECT_EQ(checked.check, c.check) << c.assemblage;
    EXPECT_EQ(checked.assemblage, c.assemblage);
  }
}

// Tiny incidence samples: replicates often share nothing, estimates sit at
// the bounds; every value and limit stays in [0, 1].
TEST(Comparison, SmallIncidenceSamplesStayInBounds) {
  AssemblageSet set{DataKind::kIncidence,
                    6,
                    {MakeAssemblage("T2", std::vector<std::int64_t>{2, 1, 1, 0, 1, 0}, 2),
                     MakeAssemblage("T3", std::vector<std::int64_t>{1, 0, 3, 1, 0, 1}, 3),
                     MakeAssemblage("U3", std::vector<std::int64_t>{0, 1, 1, 2, 1, 1}, 3)}};
  const CompareResult r = Compare(set, 100);
  ASSERT_EQ(r.setRows.size(), r.setMeasures.size());
  auto rows = r.pairRows;
  rows.insert(rows.end(), r.setRows.begin(), r.setRows.end());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // Pair rows lie pair by pair with one row per measure, so the remainder of i is the measure.
    // Set rows follow after all pair rows, in the order of setMeasures.
    const Measure m = i < r.pairRows.size() ? r.measures[i % r.measures.size()]
                                            : r.setMeasures[i - r.pairRows.size()];
    if (!IsSimilarity(m)) continue;
    // NaN fails both comparisons, so this also demands that all four values are defined.
    for (double x : {rows[i].observed, rows[i].estimate, rows[i].lower, rows[i].upper}) {
      EXPECT_GE(x, 0.0) << MeasureName(m);
      EXPECT_LE(x, 1.0) << MeasureName(m);
    }
  }
}

TEST(Comparison, SwappingThePairChangesNoValue) {
  for (const AssemblageSet& set :
       {AbundancePair(), IncidenceTriple(),
        AbundanceSet({{6, 4, 3, 2, 1, 1, 1, 2}, {3, 2, 0, 1, 0, 0, 1, 0}})}) {
    AssemblageSet swapped = set;
    std::swap(swapped.members[0], swapped.members[1]);
    // No replicates, so that no random draws enter and the values can be asked to agree. The 1e-12
    // allows for sums added in another order.
    const CompareResult a = Compare(set, 0), b = Compare(swapped, 0);
    for (std::size_t m = 0; m < a.measures.size(); ++m) {
      EXPECT_NEAR(a.PairRow(0, m).observed, b.PairRow(0, m).observed, 1e-12);
      EXPECT_NEAR(a.PairRow(0, m).estimate, b.PairRow(0, m).estimate, 1e-12);
      if (!IsSimilarity(a.measures[m])) {  // the analytic SE; the others need replicates
        EXPECT_NEAR(a.PairRow(0, m).se, b.PairRow(0, m).se, 1e-12);
      }
    }
  }
}

// Relative measures compare shares: multiplying one sample's counts leaves
// their observed values alone; absolute ones and Bray-Curtis see sizes.
TEST(Comparison, ScalingOneSampleMovesOnlyAbsoluteMeasures) {
  const AssemblageSet set = AbundancePair();
  AssemblageSet scaled = set;
  // Tripling takes the second sample from 29 to 87 individuals while its shares stay as they were.
  for (std::int64_t& x : scaled.members[1].counts) x *= 3;
  const CompareResult a = Compare(set, 0), b = Compare(scaled, 0);
  for (std::size_t m = 0; m < a.measures.size(); ++m) {
    const Measure measure = a.measures[m];
    const bool absolute =
        measure == Measure::kMorisitaHornAbsolute || measure == Measure::kRegionalOverlapAbsolute ||
        measure == Measure::kBrayCurtis || measure == Measure::kHornSizeWeighted ||
        measure == Measure::kShannonAbsolute;
    if (absolute)
      EXPECT_GT(std::abs(a.PairRow(0, m).observed - b.PairRow(0, m).observed), 1e-3)
          << MeasureName(measure);
    else
      EXPECT_NEAR(a.PairRow(0, m).observed, b.PairRow(0, m).observed, 1e-12)
          << MeasureName(measure);
  }
}

// Two formulas, one number: for N = 2 the set's q = 1 and 2 rows are the
// pair's.
TEST(Comparison, SetOfTwoEqualsThePair) {
  for (const AssemblageSet& set : {AbundancePair(), IncidenceTriple()}) {
    AssemblageSet two = set;
    two.members.resize(2);
    std::vector<AssemblageSums> sums;
    for (const Assemblage& a : two.members) sums.push_back(SumsOf(a, two.kind));
    const MeasureValues s = SetValues(two, sums, AllMeasures());
    const CompareResult r = Compare(two, 0);
    for (std::size_t m = 0; m < r.measures.size(); ++m) {
      const Measure measure = r.measures[m];
      // The equality is claimed for q = 1 and 2, so order 0 is left out, as are measures that
      // exist for pairs alone.
      if (!HasSetVersion(measure) || MeasureOrder(measure) == 0) continue;
      // Two ways of indexing meet here: SetValues by Index(measure), the result's rows by the
      // position m in r.measures.
      EXPECT_NEAR(s[Index(measure)].observed, r.PairRow(0, m).observed, 1e-12)
          << MeasureName(measure);
      EXPECT_NEAR(s[Index(measure)].estimate, r.PairRow(0, m).estimate, 1e-12)
          << MeasureName(measure);
    }
  }
}

TEST(Comparison, SameNumbersWithAnyThreadCount) {
  AssemblageSet set = IncidenceTriple();
  const AssemblageSet more = AbundanceSet({{6, 4, 3, 2, 1, 1, 1, 2, 0, 5},
                                           {3, 2, 0, 1, 0, 0, 1, 0, 2, 2},
                                           {1, 1, 4, 0, 2, 0, 3, 1, 1, 0},
                                           {0, 2, 2, 5, 1, 1, 0, 0, 4, 1}});
  for (const AssemblageSet& s : {set, more}) {
    const CompareResult one = Compare(s, 30, 1), three = Compare(s, 30, 3);
    ASSERT_EQ(one.pairRows.size(), three.pairRows.size());
    for (std::size_t i = 0; i < one.pairRows.size(); ++i) {
      // Exact equality, without tolerance: neither the random numbers of a replicate nor the order
      // in which sums are added may depend on which thread does the work.
      EXPECT_EQ(one.pairRows[i].se, three.pairRows[i].se);
      EXPECT_EQ(one.pairRows[i].estimate, three.pairRows[i].estimate);
    }
    for (std::size_t i = 0; i < one.setRows.size(); ++i)
      EXPECT_EQ(one.setRows[i].se, three.setRows[i].se);
  }
}

}  // namespace
}  // namespace tavo
