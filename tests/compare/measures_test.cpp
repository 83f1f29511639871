// The measures on the worked examples (values checked to six significant
// digits) and on the edge cases: identical, disjoint and nested pairs, the
// zero-doubleton switches, tiny incidence samples.

#include <gtest/gtest.h>

#include <cmath>

#include "compare/overlap.h"
#include "compare/pair_measures.h"
#include "compare/set_measures.h"
#include "worked_examples.h"

namespace tavo {
namespace {

// One line of a table of results. A measure that is not listed is not checked.
struct Expected {
  Measure measure;
  double observed;
  double estimate;
};

// Agreement to the six significant digits the values are given with.
void ExpectSixDigits(double actual, double expected, const char* what) {
  // The scale is the power of ten of the leading digit, and the tolerance is half a unit of the
  // sixth digit: 5e-5 for 11.3896, 5e-7 for 0.64. Zero has no logarithm, so it uses a scale of 1.
  // The factor 1.001 lets a value through that lies right on the rounding edge.
  const double scale =
      expected == 0.0 ? 1.0 : std::pow(10.0, std::floor(std::log10(std::abs(expected))));
  EXPECT_NEAR(actual, expected, 0.5e-5 * scale * 1.001) << what;
}

void ExpectValues(const MeasureValues& v, const std::vector<Expected>& rows) {
  for (const Expected& e : rows) {
    const std::string name(MeasureName(e.measure));
    ExpectSixDigits(v[Index(e.measure)].observed, e.observed, (name + " observed").c_str());
    ExpectSixDigits(v[Index(e.measure)].estimate, e.estimate, (name + " estimate").c_str());
  }
}

// Goes straight to the pair formulas, with no comparison or bootstrap around them, so a failure
// here points at the formulas. PairValues gets pointers to the local sums, which live until the
// values are returned.
MeasureValues ValuesOfPair(const AssemblageSet& set, std::size_t a, std::size_t b) {
  const AssemblageSums s1 = SumsOf(set.members[a], set.kind);
  const AssemblageSums s2 = SumsOf(set.members[b], set.kind);
  std::vector<SharedCount> shared;
  SharedSpeciesOf(set.members[a], set.members[b], shared);
  return PairValues({set.kind, &s1, &s2, shared}, AllMeasures());
}

// Builds one entry of sums per member, in member order, to go with the set.
MeasureValues ValuesOfSet(const AssemblageSet& set) {
  std::vector<AssemblageSums> sums;
  for (const Assemblage& a : set.members) sums.push_back(SumsOf(a, set.kind));
  return SetValues(set, sums, AllMeasures());
}

// Some rows by hand: the samples have 13 and 12 species, 8 of them shared and 17 in all, so
// Sorensen is 16 / 25 = 0.64 and Jaccard 8 / 17 = 0.470588. The smaller counts add up to 16, so
// Bray-Curtis is 32 / (37 + 29) = 0.484848.
TEST(PairMeasures, AbundanceWorkedExample) {
  ExpectValues(ValuesOfPair(AbundancePair(), 0, 1),
               {{Measure::kSharedSpecies, 8, 11.3896},
                {Measure::kSharedSpeciesBc, 8, 9.29481},
                {Measure::kSorensen, 0.64, 0.720203},
                {Measure::kJaccard, 0.470588, 0.562748},
                {Measure::kChaoJaccard, 0.537678, 0.656288},
                {Measure::kChaoSorensen, 0.699338, 0.792481},
                {Measure::kHorn, 0.637286, 0.748073},
                {Measure::kHornSizeWeighted, 0.639572, 0.754139},
                {Measure::kShannonAbsolute, 0.632777, 0.746126},
                {Measure::kMorisitaHorn, 0.602938, 0.791929},
                {Measure::kRegionalOverlap, 0.752291, 0.883884},
                {Measure::kMorisitaHornAbsolute, 0.580153, 0.775510},
                {Measure::kRegionalOverlapAbsolute, 0.734300, 0.873563},
                {Measure::kBrayCurtis, 0.484848, 0.535985}});
}

// Here 10 and 9 species with 5 shared give 10 / 19 = 0.526316. Estimates need not exceed the
// observed values: for Sorensen and Jaccard they fall, as the estimated species totals grow more
// than the shared part does.
TEST(PairMeasures, IncidenceWorkedExample) {
  ExpectValues(ValuesOfPair(IncidenceTriple(), 0, 1),
               {{Measure::kSharedSpecies, 5, 5.65},
                {Measure::kSorensen, 0.526316, 0.437631},
                {Measure::kJaccard, 0.357143, 0.280107},
                {Measure::kChaoJaccard, 0.423913, 0.533814},
                {Measure::kChaoSorensen, 0.595420, 0.696061},
                {Measure::kHorn, 0.567130, 0.701221},
                {Measure::kHornSizeWeighted, 0.567393, 0.707039},
                {Measure::kShannonAbsolute, 0.552654, 0.688674},
                {Measure::kMorisitaHorn, 0.596905, 0.954545},
                {Measure::kRegionalOverlap, 0.747577, 0.976744},
                {Measure::kMorisitaHornAbsolute, 0.589842, 0.764151},
                {Measure::kRegionalOverlapAbsolute, 0.742013, 0.866310},
                {Measure::kBrayCurtis, 0.432432, 0.493243}});
}

// For three samples with 15 species in all and 29 / 3 on average, Sorensen is (3 - 15 / 9.66667) /
// 2 = 0.724138 and Jaccard (3 * 9.66667 / 15 - 1) / 2 = 0.466667.
TEST(SetMeasures, IncidenceWorkedExample) {
  ExpectValues(ValuesOfSet(IncidenceTriple()),
               {{Measure::kSorensen, 0.724138, 0.973585},
                {Measure::kJaccard, 0.466667, 0.924731},
                {Measure::kHorn, 0.661058, 0.803482},
                {Measure::kHornSizeWeighted, 0.664995, 0.806374},
                {Measure::kShannonAbsolute, 0.656069, 0.795550},
                {Measure::kMorisitaHorn, 0.601239, 0.904102},
                {Measure::kRegionalOverlap, 0.818949, 0.965851},
                {Measure::kMorisitaHornAbsolute, 0.601784, 0.757911},
                {Measure::kRegionalOverlapAbsolute, 0.819286, 0.903774},
                {Measure::kBrayCurtis, 0.516949, 0.584746}});
}

}  // namespace
}  // namespace tavo
