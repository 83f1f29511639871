/*
 * Checks shuffles of individuals among samples by the properties each null model must keep and by
 * replaying the random draws. Helpers build a data set from a matrix, or from sample sizes with
 * relative abundances; a test then sets the shuffle options, and the shuffled table, its totals
 * and its report are stored beside the untouched input so that the two can be compared. The
 * parameterized suite runs one check function per case over 25 seeds. Other tests give two
 * generators the same seed and require equal tables or states, so there the order of draws matters
 * as much as their values.
 */
#include "random/null_models.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <numeric>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "core/rounding.h"
#include "random/deviates.h"
#include "tests/support/data_and_settings.h"

namespace tavo {
namespace {

// A data set with its settings, and what the last shuffle of it made.
struct ShuffleData : DataAndSettings {
  // Written by Shuffle only when the shuffle succeeds; after a refusal it still holds the result
  // of the shuffle before.
  ShuffledTable out;
};

// Shuffles the data set's own table and sizes; false when refused.
bool Shuffle(ShuffleData& G, RandomGenerator& rng, std::int32_t nq) {
  // G is passed twice because it serves as both the data and the settings.
  ShuffleOutcome outcome = ShuffleIndividuals(G, G, rng, G.Matrix, G.SampleSizes, nq);
  // get_if gives null when the outcome holds a refusal instead of a table. The pointer refers into
  // the local outcome, so the table is moved out before the function returns.
  ShuffledTable* t = std::get_if<ShuffledTable>(&outcome);
  if (t) G.out = std::move(*t);
  return t != nullptr;
}

// The countdown mixes two kinds of entry: the numbers of individuals remaining, such as 2000 and
// 1000, and the marker counted here. A result of 0 means that no pick ended without a species.
std::int64_t PicksOfNothing(const ShuffleReport& report) {
  return std::count(report.countdown.begin(), report.countdown.end(),
                    ShuffleReport::kPickedNothing);
}

// A loaded matrix data set with its totals, as loading derives them.
ShuffleData MatrixData(const Table& m) {
  // The table needs at least one row, rows of equal length and at least one individual; with none,
  // the division at the end would be 0 / 0.
  ShuffleData G;
  G.Matrix = m;
  G.QdMax = static_cast<std::int32_t>(m.size());
  G.SpMax = static_cast<std::int32_t>(m[0].size());
  G.SampleSizes.assign(G.QdMax, 0);
  G.RelAbund.assign(G.SpMax, 0.0);
  // RelAbund first collects the column sums and becomes proportions only after the loop, when the
  // total is known. For kTen the columns sum to 7 and 3 of 10, giving 0.7 and 0.3, and the sample
  // sizes are 4, 2, 2 and 2.
  for (std::int32_t q = 0; q < G.QdMax; ++q)
    for (std::int32_t k = 0; k < G.SpMax; ++k) {
      G.SampleSizes[q] += m[q][k];
      G.RelAbund[k] += m[q][k];
      G.TotalInds += m[q][k];
    }
  for (double& r : G.RelAbund) r /= G.TotalInds;
  G.ShufInds = 1;
  G.AggregNB_k = 1.0;
  return G;
}

// Builds a data set without a matrix. The total comes from the sizes alone and the abundances are
// stored as given, so they may sum to less or more than 1; several tests depend on that mismatch.
ShuffleData VectorData(const std::vector<std::int32_t>& sizes, const std::vector<double>& rel) {
  ShuffleData G;
  G.IsVectorInput = 1;
  G.QdMax = static_cast<std::int32_t>(sizes.size());
  G.SpMax = static_cast<std::int32_t>(rel.size());
  G.SampleSizes = sizes;
  G.RelAbund = rel;
  G.TotalInds = std::accumulate(sizes.begin(), sizes.end(), 0);
  G.ShufInds = 1;
  G.AggregNB_k = 1.0;
  return G;
}

// Sums only the first rows of the table, because rows past the shuffled samples can hold a
// negative fill value that would spoil the sums. The table must have at least one row.
std::vector<std::int64_t> ColumnSums(const Table& t, std::int32_t rows) {
  std::vector<std::int64_t> sums(t[0].size(), 0);
  for (std::int32_t q = 0; q < rows; ++q)
    for (std::size_t k = 0; k < sums.size(); ++k) sums[k] += t[q][k];
  return sums;
}

// The 64-bit starting value makes accumulate add in 64 bits; a plain 0 would make it add in int.
std::int64_t RowSum(const Table& t, std::int32_t q) {
  return std::accumulate(t[q].begin(), t[q].end(), std::int64_t{0});
}

// With limit 1 this counts the cells that hold more than one individual, so 0 means the table is
// pure presence/absence.
std::int32_t CellsAbove(const Table& t, std::int32_t rows, std::int32_t limit) {
  std::int32_t n = 0;
  for (std::int32_t q = 0; q < rows; ++q)
    for (std::int32_t c : t[q]) n += c > limit;
  return n;
}

// Abundances with an empty species (column 1) and an empty one at the end.
const Table kAbundances = {
    {3, 0, 1, 0, 7, 2, 0, 1}, {0, 0, 4, 1, 2, 0, 0, 3}, {5, 0, 0, 0, 1, 1, 0, 0},
    {1, 0, 2, 2, 0, 6, 0, 1}, {2, 0, 1, 0, 3, 0, 0, 9}, {0, 0, 1, 1, 1, 1, 0, 1},
};
// Presence/absence: the incidences-only options apply.
const Table kIncidences = {
    {1, 0, 1, 0, 1, 1, 0}, {0, 1, 1, 1, 0, 0, 0}, {1, 0, 0, 0, 1, 1, 1},
    {1, 1, 1, 1, 0, 1, 0}, {0, 0, 1, 0, 1, 0, 0}, {0, 1, 0, 1, 1, 1, 1},
};
// Ten individuals in four samples: option 1 gives m = 3 (2.5 rounded up).
const Table kTen = {{4, 0}, {1, 1}, {2, 0}, {0, 2}};

// One run of the invariants suite: the settings to shuffle with and the function that judges the
// result. The table is held by pointer, so it must outlive the tests; the ones used are constants
// at namespace scope.
struct ShuffleCase {
  const char* name;
  const Table* data;
  // Cast to ShuffleMethod by the test, so it must be the numeric value of one of its enumerators.
  std::int32_t option;
  std::int32_t noReplace;
  bool incidencesOnly;
  bool onlyPooled;
  std::int32_t nq;  // 0: all samples
  double patchiness;
  // Checks the shuffled table against the data, rows 0 .. nq-1 filled.
  std::function<void(const ShuffleData& G, std::int32_t nq)> check;
  // GoogleTest finds this overload by argument and prints the case name where it would otherwise
  // dump the bytes of the struct.
  friend void PrintTo(const ShuffleCase& c, std::ostream* os) { *os << c.name; }
};

// A workspace carried from shuffle to shuffle, through every method, with
// and without replacement, only pooled, forced individuals (weights mode)
// and back, leaves nothing behind: each shuffle is the one a fresh call
// makes, draw for draw.
TEST(ShuffleIndividuals, AWorkspaceKeptBetweenCallsChangesNoShuffle) {
  // One shuffle of the sequence. Neighbouring steps differ in method or mode on purpose, so that
  // leftovers of one step would meet a different use of the workspace in the next.
  struct Step {
    ShuffleMethod method;
    bool noReplace;
    bool onlyPooled;
    std::int32_t forceInds;
  };
  const Step steps[] = {{ShuffleMethod::kRetainSampleSizes, true, false, 0},
                        {ShuffleMethod::kMakeAggregated, false, false, 40},
                        {ShuffleMethod::kRetainSampleSizes, false, true, 0},
                        {ShuffleMethod::kMakeSamplesExchangeable, true, false, 0},
                        {ShuffleMethod::kMakePatchy, false, false, 0},
                        {ShuffleMethod::kRetainSampleSizes, true, false, 25},
                        {ShuffleMethod::kMakeSamplesIID, true, false, 0},
                        {ShuffleMethod::kRetainSampleSizes, true, false, 0}};
  // Both generators are seeded once and run on through all steps. One draw too many or too few in
  // any step therefore shifts the steps after it as well.
  RandomGenerator kept;
  RandomGenerator fresh;
  kept.SeedGenerator(99);
  fresh.SeedGenerator(99);
  ShuffleWorkspace workspace;
  for (const Step& step : steps) {
    // The data set is rebuilt for each step, which leaves the generators and the workspace as the
    // only things carried over.
    ShuffleData G = MatrixData(kAbundances);
    G.ShuffleOption = step.method;
    G.NoReplace = step.noReplace;
    G.ShufOnlyPooled = step.onlyPooled;
    G.ForceInds = step.forceInds;
    G.Patchiness = 0.5;
    // A pooled step shuffles the first two of the six samples, so the workspace also meets a
    // smaller table between full ones.
    const std::int32_t nq = step.onlyPooled ? 2 : G.QdMax;
    const ShuffleOutcome keptOutcome =
        ShuffleIndividuals(G, G, kept, G.Matrix, G.SampleSizes, nq, {}, &workspace);
    const ShuffleOutcome freshOutcome =
        ShuffleIndividuals(G, G, fresh, G.Matrix, G.SampleSizes, nq);
    const ShuffledTable* a = std::get_if<ShuffledTable>(&keptOutcome);
    const ShuffledTable* b = std::get_if<ShuffledTable>(&freshOutcome);
    // Both pointers must be set before they are dereferenced below, hence ASSERT and not EXPECT.
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->matrix, b->matrix) << static_cast<int>(step.method);
    EXPECT_EQ(a->relAbund, b->relAbund);
    EXPECT_EQ(a->report, b->report);
  }
}

// A copy of the generator that skips the draws a shuffle counted stands
// where the shuffle leaves the generator. DrawsOfShuffle tells that count
// ahead for the shuffles that make one draw per individual, and for no
// other.
TEST(DrawsOfShuffle, AreTheDrawsTheShuffleMakes) {
  // One setting to shuffle with; told says whether DrawsOfShuffle is expected to give a count for
  // it.
  struct Case {
    const char* name;
    ShuffleData G;
    ShuffleMethod method;
    bool noReplace, incidencesOnly, onlyPooled;
    std::int32_t forceInds;
    bool told;
  };
  const ShuffleData abundances = MatrixData(kAbundances);
  const ShuffleData incidences = MatrixData(kIncidences);
  // Rounding leaves this pool 2 individuals short of the sizes' 12.
  const ShuffleData shortPool = VectorData({5, 4, 3}, {0.2, 0.2, 0.2, 0.2, 0.2});
  // With all abundances at zero there is nobody to pick. The shuffle still succeeds, but its count
  // is not told ahead.
  const ShuffleData emptyPool = VectorData({2, 1}, {0.0, 0.0});
  const Case cases[] = {
      {"sizes, without replacement", abundances, ShuffleMethod::kRetainSampleSizes, true, false,
       false, 0, true},
      {"sizes, with replacement", abundances, ShuffleMethod::kRetainSampleSizes, false, false,
       false, 0, true},
      {"IID", abundances, ShuffleMethod::kMakeSamplesIID, true, false, false, 0, true},
      {"sizes, short pool", shortPool, ShuffleMethod::kRetainSampleSizes, true, false, false, 0,
       true},
      {"IID, short pool", shortPool, ShuffleMethod::kMakeSamplesIID, false, false, false, 0, true},
      {"empty pool", emptyPool, ShuffleMethod::kRetainSampleSizes, true, false, false, 0, false},
      {"incidences only", incidences, ShuffleMethod::kRetainSampleSizes, true, true, false, 0,
       false},
      {"only pooled", abundances, ShuffleMethod::kRetainSampleSizes, true, false, true, 0, false},
      {"forced individuals", abundances, ShuffleMethod::kRetainSampleSizes, true, false, false, 30,
       false},
      {"patchy", abundances, ShuffleMethod::kMakePatchy, false, false, false, 0, false},
      {"aggregated", abundances, ShuffleMethod::kMakeAggregated, false, false, false, 0, false},
      {"exchangeable", abundances, ShuffleMethod::kMakeSamplesExchangeable, true, false, false, 0,
       false},
  };
  // The case is copied because the loop writes the settings into its data set and Shuffle stores
  // the result there, while the array is const.
  for (Case c : cases) {
    SCOPED_TRACE(c.name);
    c.G.ShuffleOption = c.method;
    c.G.NoReplace = c.noReplace;
    c.G.ShufIncOnly = c.incidencesOnly;
    c.G.ShufOnlyPooled = c.onlyPooled;
    c.G.ForceInds = c.forceInds;
    c.G.Patchiness = 0.5;
    // The count is asked for before any generator exists, so it can depend only on the data, the
    // settings and the sizes. The same number must then hold for all three seeds below.
    const std::optional<std::int64_t> draws = DrawsOfShuffle(c.G, c.G, c.G.SampleSizes);
    ASSERT_EQ(draws.has_value(), c.told);
    for (std::uint32_t seed : {1u, 77u, 2024u}) {
      RandomGenerator shuffled, skipped;
      shuffled.SeedGenerator(seed);
      skipped.SeedGenerator(seed);
      ASSERT_TRUE(Shuffle(c.G, shuffled, c.G.QdMax));
      // Where no count was told, the draws counted by the shuffle itself are still checked by the
      // skip that follows.
      if (draws) {
        EXPECT_EQ(c.G.out.draws, *draws);
      }
      skipped.Skip(c.G.out.draws);
      EXPECT_EQ(skipped.GeneratorState(), shuffled.GeneratorState());
      // One more deviate from each generator shows that they also continue alike, beyond the equal
      // state just compared.
      EXPECT_EQ(skipped.UniformDeviate(), shuffled.UniformDeviate());
    }
  }
}

class ShuffleInvariants : public ::testing::TestWithParam<ShuffleCase> {};

// Shuffles the case's data afresh for each of 25 seeds, runs the check of that case, then tests
// what holds for all models: the sizes, total and proportions must be those of the shuffled rows,
// and no pick may come back empty.
TEST_P(ShuffleInvariants, HoldForEverySeed) {
  const ShuffleCase& c = GetParam();
  for (std::uint32_t seed = 1; seed <= 25; ++seed) {
    ShuffleData G = MatrixData(*c.data);
    G.ShuffleOption = static_cast<ShuffleMethod>(c.option);
    G.NoReplace = c.noReplace;
    G.ShufIncOnly = c.incidencesOnly;
    G.ShufOnlyPooled = c.onlyPooled;
    G.Patchiness = c.patchiness;
    // Zero stands for all samples, so the full cases need not know how many rows their table has.
    const std::int32_t nq = c.nq > 0 ? c.nq : G.QdMax;
    RandomGenerator rng;
    rng.SeedGenerator(seed);
    ASSERT_TRUE(Shuffle(G, rng, nq));
    SCOPED_TRACE("seed " + std::to_string(seed));
    c.check(G, nq);
    // The derived fields always describe rows 0 .. nq-1.
    std::int64_t total = 0;
    for (std::int32_t q = 0; q < nq; ++q) {
      EXPECT_EQ(G.out.sizes[q], RowSum(G.out.matrix, q));
      total += G.out.sizes[q];
    }
    EXPECT_EQ(G.out.totalInds, total);
    const std::vector<std::int64_t> columns = ColumnSums(G.out.matrix, nq);
    // An aggregated shuffle draws its cells at random, so the table can come out with no
    // individuals. The proportions are then expected to be 0, not the result of a division by
    // zero.
    for (std::int32_t k = 0; k < G.SpMax; ++k)
      EXPECT_DOUBLE_EQ(G.out.relAbund[k], total ? static_cast<double>(columns[k]) / total : 0.0);
    EXPECT_EQ(PicksOfNothing(G.out.report), 0);
  }
}

// For draws without replacement: the individuals only change places, so row and column sums both
// stay. The sums cover the first nq rows only. In the pooled case with three samples, species 0
// must keep 3 + 0 + 5 = 8 individuals, not the 11 of the whole table.
void KeepsTotalsAndSizes(const ShuffleData& G, std::int32_t nq) {
  EXPECT_EQ(ColumnSums(G.out.matrix, nq), ColumnSums(G.Matrix, nq));
  for (std::int32_t q = 0; q < nq; ++q) EXPECT_EQ(RowSum(G.out.matrix, q), RowSum(G.Matrix, q));
}

// For draws with replacement: a species can gain or lose individuals, so only the sample sizes are
// fixed.
void KeepsSizes(const ShuffleData& G, std::int32_t nq) {
  for (std::int32_t q = 0; q < nq; ++q) EXPECT_EQ(RowSum(G.out.matrix, q), G.SampleSizes[q]);
}

// Sizes stay and no species enters a sample twice, the rule for presence/absence data.
void KeepsSizesOnePerCell(const ShuffleData& G, std::int32_t nq) {
  KeepsSizes(G, nq);
  EXPECT_EQ(CellsAbove(G.out.matrix, nq, 1), 0);
}

// m = N / nq rounded half up, N the individuals of the samples shuffled.
void EqualSizesOfM(const ShuffleData& G, std::int32_t nq) {
  // The expected size is worked out from the input rows. kAbundances has 63 individuals in six
  // samples, so 10.5 gives 11 each; with only the first two samples pooled it is (14 + 10) / 2 =
  // 12. The shuffled total can thus differ from the input total.
  std::int64_t total = 0;
  for (std::int32_t q = 0; q < nq; ++q) total += RowSum(G.Matrix, q);
  const std::int32_t m = RoundHalfUp(static_cast<double>(total) / nq);
  for (std::int32_t q = 0; q < nq; ++q) EXPECT_EQ(RowSum(G.out.matrix, q), m);
}

// With p = 1 every later individual joins its species' first sample.
void OneSamplePerSpecies(const ShuffleData& G, std::int32_t nq) {
  // At most one sample may be occupied, not exactly one, because an empty species or one that was
  // never drawn occupies none.
  for (std::int32_t k = 0; k < G.SpMax; ++k) {
    std::int32_t occupied = 0;
    for (std::int32_t q = 0; q < nq; ++q) occupied += G.out.matrix[q][k] != 0;
    EXPECT_LE(occupied, 1) << "species " << k;
  }
  EXPECT_EQ(G.out.totalInds, G.TotalInds);
}

// Only the species totals are fixed here; the sample sizes are free to change.
void PlacesThePool(const ShuffleData& G, std::int32_t nq) {
  EXPECT_EQ(ColumnSums(G.out.matrix, nq), ColumnSums(G.Matrix, nq));
}

// The rule can be met on kIncidences because no species there has more than four individuals for
// the six samples.
void PlacesThePoolOnePerCell(const ShuffleData& G, std::int32_t nq) {
  PlacesThePool(G, nq);
  EXPECT_EQ(CellsAbove(G.out.matrix, nq, 1), 0);
}

// The loosest check, for shuffles whose totals are not fixed in advance: counts cannot be
// negative, and a species without individuals cannot appear.
void NonNegative(const ShuffleData& G, std::int32_t nq) {
  for (std::int32_t q = 0; q < nq; ++q)
    for (std::int32_t c : G.out.matrix[q]) EXPECT_GE(c, 0);
  // The empty species stay empty.
  EXPECT_EQ(ColumnSums(G.out.matrix, nq)[1], 0);
}

// Wraps a check of the shuffled rows with one of the rows left out, which must hold nothing but
// the fill value. The lambda captures both arguments by copy, since it is stored in a case and
// runs long after this function has returned.
std::function<void(const ShuffleData&, std::int32_t)> PooledRowsAnd(
    std::int32_t fill, std::function<void(const ShuffleData&, std::int32_t)> filled) {
  return [fill, filled](const ShuffleData& G, std::int32_t nq) {
    filled(G, nq);
    for (std::int32_t q = nq; q < G.QdMax; ++q)
      EXPECT_EQ(G.out.matrix[q], std::vector<std::int32_t>(G.SpMax, fill)) << "row " << q;
  };
}

// The values after the table are, in order, option, noReplace, incidencesOnly, onlyPooled, nq and
// patchiness. The rows left out are expected to be -15000 for options 0 and 1 and 0 for the
// others. Names become part of the test names, so they must be unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(
    NullModels, ShuffleInvariants,
    ::testing::Values(
        ShuffleCase{"R_WithoutReplacement", &kAbundances, 0, 1, false, false, 0, 0,
                    KeepsTotalsAndSizes},
        ShuffleCase{"R_WithReplacement", &kAbundances, 0, 0, false, false, 0, 0, KeepsSizes},
        ShuffleCase{"Rprime_Incidences", &kIncidences, 0, 0, true, false, 0, 0,
                    KeepsSizesOnePerCell},
        ShuffleCase{"I_TenInFour", &kTen, 1, 0, false, false, 0, 0, EqualSizesOfM},
        ShuffleCase{"I_WithoutReplacement", &kAbundances, 1, 1, false, false, 0, 0, EqualSizesOfM},
        ShuffleCase{"P_Patchiness1", &kAbundances, 2, 0, false, false, 0, 1.0, OneSamplePerSpecies},
        ShuffleCase{"N_Aggregated", &kAbundances, 3, 0, false, false, 0, 0, NonNegative},
        ShuffleCase{"X_Exchangeable", &kAbundances, 4, 1, false, false, 0, 0, PlacesThePool},
        ShuffleCase{"Xprime_Incidences", &kIncidences, 4, 1, true, false, 0, 0,
                    PlacesThePoolOnePerCell},
        ShuffleCase{"Pooled_R", &kAbundances, 0, 1, false, true, 3, 0,
                    PooledRowsAnd(-15000, KeepsTotalsAndSizes)},
        ShuffleCase{"Pooled_I", &kAbundances, 1, 0, false, true, 2, 0,
                    PooledRowsAnd(-15000, EqualSizesOfM)},
        ShuffleCase{"Pooled_P", &kAbundances, 2, 0, false, true, 4, 1.0,
                    PooledRowsAnd(0, NonNegative)},
        ShuffleCase{"Pooled_N", &kAbundances, 3, 0, false, true, 1, 0,
                    PooledRowsAnd(0, NonNegative)},
        ShuffleCase{"Pooled_X", &kAbundances, 4, 1, false, true, 5, 0,
                    PooledRowsAnd(0, PlacesThePool)}),
    [](const auto& info) { return std::string(info.param.name); });

// Shuffles all samples and returns a reference into G.out, which the next shuffle of the same G
// overwrites; read the report before shuffling again. EXPECT is used because ASSERT works only in
// functions returning void.
const ShuffleReport& ReportOf(ShuffleData& G, std::uint32_t seed = 1) {
  RandomGenerator rng;
  rng.SeedGenerator(seed);
  EXPECT_TRUE(Shuffle(G, rng, G.QdMax));
  return G.out.report;
}

// Option 4 places exactly the pool: 23 individuals, the largest species 4.
TEST(ShuffleIndividuals, ReportsTheMostAbundantSpeciesPlaced) {
  ShuffleData G = MatrixData(kIncidences);
  G.ShuffleOption = ShuffleMethod::kMakeSamplesExchangeable;
  EXPECT_EQ(ReportOf(G).mostAbundant, 4);
  EXPECT_EQ(G.out.totalInds, 23);
}

TEST(ShuffleIndividuals, CountsDownEveryThousandRemoved) {
  ShuffleData G = MatrixData({{700, 300, 250}, {0, 1000, 250}});  // 2500 individuals
  G.ShuffleOption = ShuffleMethod::kRetainSampleSizes;
  G.NoReplace = 1;
  const ShuffleReport& report = ReportOf(G);
  // The remaining individuals fall from 2500 to 0. Passing 2000 and 1000 is noted; the start and
  // the end are not.
  EXPECT_EQ(report.countdown, (std::vector<std::int32_t>{2000, 1000}));
  // Species 1 has 300 + 1000 = 1300 individuals, more than the 700 and 500 of the others.
  EXPECT_EQ(report.mostAbundant, 1300);
  // With replacement the pool keeps its individuals: no countdown.
  G.NoReplace = 0;
  EXPECT_TRUE(ReportOf(G).countdown.empty());
}

// Draw order of procedure P: the pick, u, then the sample index only when
// the individual does not join its species' last sample.
TEST(ShuffleIndividuals, PatchyDrawsPickThenUThenSampleWhenNeeded) {
  ShuffleData G = MatrixData(kAbundances);
  G.ShuffleOption = ShuffleMethod::kMakePatchy;
  G.Patchiness = 0.5;
  RandomGenerator rng, twin;
  rng.SeedGenerator(17);
  twin.SeedGenerator(17);
  ASSERT_TRUE(Shuffle(G, rng, G.QdMax));
  std::vector<std::int32_t> pool(G.SpMax);
  // Multiplying the proportions by the total gives the counts back up to floating-point error,
  // which the rounding removes: 63 * (11 / 63) becomes 11.
  for (std::int32_t k = 0; k < G.SpMax; ++k) pool[k] = RoundHalfUp(G.TotalInds * G.RelAbund[k]);
  Table expected(G.QdMax, std::vector<std::int32_t>(G.SpMax, 0));
  std::vector<std::int32_t> last(G.SpMax, -1);
  for (std::int32_t n = 0; n < G.TotalInds; ++n) {
    // The pool is not reduced after a pick and the total stays the same, so this is drawing with
    // replacement.
    const std::int32_t k = twin.PickByCounts(pool, G.TotalInds);
    const double u = twin.UniformDeviate();
    // The order of evaluation mirrors the draws. With u = 0.3 the first individual of a species
    // has no earlier sample, so an index is drawn; a later one with the same u joins the last
    // sample and draws nothing more.
    const std::int32_t q = u < 0.5 && last[k] != -1 ? last[k] : twin.UniformIndex(G.QdMax);
    ++expected[q][k];
    last[k] = q;
  }
  EXPECT_EQ(G.out.matrix, expected);
  // Equal tables alone would not reveal an extra draw after the last individual; equal states do.
  EXPECT_EQ(rng.GeneratorState(), twin.GeneratorState());
}

// Procedure N draws every cell in species-then-sample order, empty species
// included; in weights mode the mean comes from the forced total.
TEST(ShuffleIndividuals, AggregatedDrawsEveryCellSpeciesBySpecies) {
  for (std::int32_t force : {0, 90}) {
    ShuffleData G = MatrixData(kAbundances);
    G.ShuffleOption = ShuffleMethod::kMakeAggregated;
    G.AggregNB_k = 0.7;
    G.ForceInds = force;
    RandomGenerator rng, twin;
    rng.SeedGenerator(23);
    twin.SeedGenerator(23);
    ASSERT_TRUE(Shuffle(G, rng, G.QdMax));
    // The loops must run species outside and samples inside, because the twin hands out its
    // deviates in this order.
    for (std::int32_t k = 0; k < G.SpMax; ++k) {
      // Without a forced total the mean uses the rounded count, with one it uses the unrounded
      // product. For species 0 that is 11 / 6 = 1.83 per sample, against 90 * 11 / 63 / 6 = 2.62
      // when 90 individuals are forced.
      const double t = force > 0 ? force * G.RelAbund[k] : RoundHalfUp(G.TotalInds * G.RelAbund[k]);
      for (std::int32_t q = 0; q < G.QdMax; ++q)
        EXPECT_EQ(G.out.matrix[q][k], NegBinomialDeviate(twin, t / G.QdMax, 0.7));
    }
  }
}

// ForceInds rescales the sample sizes and draws by proportions.
TEST(ShuffleIndividuals, ForcedTotalRescalesSampleSizes) {
  ShuffleData G = MatrixData({{6, 4}, {20, 10}});
  G.ShuffleOption = ShuffleMethod::kRetainSampleSizes;
  G.ForceInds = 100;  // sizes 10 and 30 of 40 become 25 and 75
  ReportOf(G);
  EXPECT_EQ(G.out.sizes, (std::vector<std::int32_t>{25, 75}));
  EXPECT_EQ(G.out.totalInds, 100);
}

// Vector data: the rounded pool (here 33 + 33 + 33) need not add up to the
// total (100), and the weights need not add up to 1. No pick may run past
// the last species.
TEST(ShuffleIndividuals, VectorDataWithAShortPoolNeverPicksPastTheLastSpecies) {
  struct Case {
    const char* name;
    std::vector<double> rel;
    std::int32_t option, noReplace, force;
    std::vector<std::int32_t> sizes;
  };
  // WeightsShort has weights summing to 0.4 and forces 300 individuals, which turns the sizes of
  // 50 into 150.
  const Case cases[] = {
      {"R_WithoutReplacement", {0.333, 0.333, 0.333}, 0, 1, 0, {50, 50}},
      {"R_WithReplacement", {0.333, 0.333, 0.333}, 0, 0, 0, {50, 50}},
      {"I_WithoutReplacement", {0.333, 0.333, 0.333}, 1, 1, 0, {50, 50}},
      {"P", {0.333, 0.333, 0.333}, 2, 0, 0, {100, 100}},
      {"WeightsShort", {0.2, 0.2, 0.0}, 0, 0, 300, {150, 150}},
  };
  for (const Case& c : cases) {
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
      ShuffleData G = VectorData({50, 50}, c.rel);
      G.ShuffleOption = static_cast<ShuffleMethod>(c.option);
      G.NoReplace = c.noReplace;
      G.ForceInds = c.force;
      EXPECT_EQ(PicksOfNothing(ReportOf(G, seed)), 0) << c.name;
      // Sizes are pinned only for option 0, so the sizes listed with the other options are not
      // compared. Without replacement both samples must reach 50 although the pool holds only 99.
      if (c.option == 0) {
        EXPECT_EQ(G.out.sizes, c.sizes) << c.name;
      }
      // A species without abundance must stay empty even when the weights fall short of the
      // target.
      if (c.rel[2] == 0.0) {
        EXPECT_EQ(ColumnSums(G.out.matrix, 2)[2], 0) << c.name;
      }
    }
  }
}

TEST(ShuffleIndividuals, EmptyPoolIsReportedAndLeavesTheSamplesEmpty) {
  // The expected counts are 200 * 0.001 = 0.2 and 200 * 0.002 = 0.4, and both round to 0. The
  // shuffle is still accepted; the report carries the warning.
  ShuffleData G = VectorData({100, 100}, {0.001, 0.002});
  G.ShuffleOption = ShuffleMethod::kRetainSampleSizes;
  EXPECT_TRUE(ReportOf(G).emptyPool);
  EXPECT_EQ(G.out.totalInds, 0);
  EXPECT_EQ(G.out.relAbund, (std::vector<double>{0.0, 0.0}));
}

// The re-pick loops of R' and X' end for data the 0/1 rule could not be
// checked on: a sample keeps one individual of each available species, a
// species occupies every sample once.
TEST(ShuffleIndividuals, IncidenceRepicksEndWhenNoFreshPlaceIsLeft) {
  // Each sample asks for five individuals but only three species exist, so with one per cell it
  // ends full at three.
  ShuffleData vec = VectorData({5, 5}, {0.4, 0.3, 0.3});
  vec.ShuffleOption = ShuffleMethod::kRetainSampleSizes;
  vec.ShufIncOnly = true;
  EXPECT_TRUE(ReportOf(vec).sampleTooLarge);
  EXPECT_EQ(vec.out.matrix, (Table{{1, 1, 1}, {1, 1, 1}}));

  // Abundances summing to more than 1: the pool (2 + 2 + 2) exceeds the
  // total (4), so picks reach only the first two species.
  ShuffleData over = VectorData({4}, {0.5, 0.5, 0.5});
  over.ShuffleOption = ShuffleMethod::kRetainSampleSizes;
  over.ShufIncOnly = true;
  EXPECT_TRUE(ReportOf(over).sampleTooLarge);
  EXPECT_EQ(over.out.matrix, (Table{{1, 1, 0}}));

  // Species 0 has three individuals for two samples. The third finds no free place and is left
  // out, which gives the column sums 2 and 1.
  ShuffleData crowded = MatrixData({{3, 1}, {0, 0}});
  crowded.ShuffleOption = ShuffleMethod::kMakeSamplesExchangeable;
  crowded.NoReplace = 1;
  crowded.ShufIncOnly = true;
  EXPECT_TRUE(ReportOf(crowded).speciesCrowded);
  EXPECT_EQ(ColumnSums(crowded.out.matrix, 2), (std::vector<std::int64_t>{2, 1}));
  EXPECT_EQ(CellsAbove(crowded.out.matrix, 2, 1), 0);
}

// Shuffling only the pooled samples while they are still empty is no error:
// there is nothing to draw, nothing to report, and the filled rows are
// empty.
TEST(ShuffleIndividuals, EmptyPooledSamplesShuffleQuietly) {
  for (std::int32_t option : {0, 1, 2}) {
    ShuffleData G = MatrixData({{0, 0}, {2, 3}});
    G.ShuffleOption = static_cast<ShuffleMethod>(option);
    G.ShufOnlyPooled = true;
    RandomGenerator rng, twin;
    rng.SeedGenerator(1);
    twin.SeedGenerator(1);
    // Only the first row, which is empty, is shuffled; the five individuals of the second must not
    // count.
    ASSERT_TRUE(Shuffle(G, rng, 1));
    EXPECT_EQ(G.out.report, ShuffleReport{});
    EXPECT_EQ(G.out.totalInds, 0);
    EXPECT_EQ(G.out.matrix[0], (std::vector<std::int32_t>{0, 0}));
    // Even with nothing to draw, the row left out gets the fill value of its method instead of
    // keeping its data.
    EXPECT_EQ(G.out.matrix[1], (std::vector<std::int32_t>(2, option == 2 ? 0 : -15000)));
    EXPECT_EQ(rng.GeneratorState(), twin.GeneratorState());  // nothing drawn
  }
}

TEST(ShuffleIndividuals, NoIndividualsLeavesProportionsAtZero) {
  ShuffleData G = MatrixData({{0, 0}, {2, 3}});
  G.ShuffleOption = ShuffleMethod::kMakeSamplesExchangeable;
  G.ShufOnlyPooled = true;
  RandomGenerator rng;
  rng.SeedGenerator(1);
  ASSERT_TRUE(Shuffle(G, rng, 1));
  EXPECT_EQ(G.out.totalInds, 0);
  // With a total of 0 the proportions must be plain zeros; a division would give NaN, which equals
  // nothing.
  EXPECT_EQ(G.out.relAbund, (std::vector<double>{0.0, 0.0}));
}

TEST(ShuffleIndividuals, RefusesSampleCountsOutsideTheDataAndUnknownModels) {
  ShuffleData G = MatrixData(kAbundances);
  RandomGenerator rng;
  rng.SeedGenerator(1);
  // The table has six samples, so 0 and 7 lie just outside the valid range of 1 to 6.
  for (std::int32_t nq : {0, 7}) {
    const ShuffleOutcome outcome = ShuffleIndividuals(G, G, rng, G.Matrix, G.SampleSizes, nq);
    EXPECT_EQ(std::get<ShuffleRefusal>(outcome), ShuffleRefusal::kNoDataForSamples);
  }
  // The sample count is valid this time, so the method alone causes the refusal.
  G.ShuffleOption = ShuffleMethod::kNone;
  const ShuffleOutcome outcome = ShuffleIndividuals(G, G, rng, G.Matrix, G.SampleSizes, G.QdMax);
  EXPECT_EQ(std::get<ShuffleRefusal>(outcome), ShuffleRefusal::kInvalidOption);
}

}  // namespace
}  // namespace tavo
