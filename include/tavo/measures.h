#pragma once
// The measures a comparison of assemblages reports, and their names: two
// counts of shared species and twelve similarities in [0, 1], each named as
// the tidy table and the distance files name it ("morisita_horn"). A front
// end reads a user's choice of measures with MeasureNamed and asks for a set
// of them (tavo/compare.h).

#include <array>
#include <bitset>
#include <optional>
#include <string_view>

namespace tavo {

enum class Measure {
  kSharedSpecies,
  kSharedSpeciesBc,
  kSorensen,
  kJaccard,
  kChaoSorensen,
  kChaoJaccard,
  kHorn,
  kHornSizeWeighted,
  kShannonAbsolute,
  kMorisitaHorn,
  kRegionalOverlap,
  kMorisitaHornAbsolute,
  kRegionalOverlapAbsolute,
  kBrayCurtis,
};

inline constexpr int kMeasureCount = 14;

// Every measure, in the order of the report's rows.
inline constexpr std::array<Measure, kMeasureCount> kAllMeasures{Measure::kSharedSpecies,
                                                                 Measure::kSharedSpeciesBc,
                                                                 Measure::kSorensen,
                                                                 Measure::kJaccard,
                                                                 Measure::kChaoSorensen,
                                                                 Measure::kChaoJaccard,
                                                                 Measure::kHorn,
                                                                 Measure::kHornSizeWeighted,
                                                                 Measure::kShannonAbsolute,
                                                                 Measure::kMorisitaHorn,
                                                                 Measure::kRegionalOverlap,
                                                                 Measure::kMorisitaHornAbsolute,
                                                                 Measure::kRegionalOverlapAbsolute,
                                                                 Measure::kBrayCurtis};

// A set of measures, indexed by the enum.
using MeasureSet = std::bitset<kMeasureCount>;

inline constexpr int Index(Measure m) { return static_cast<int>(m); }

// The name in the report ("morisita_horn"), and the measure of a name.
std::string_view MeasureName(Measure m);
std::optional<Measure> MeasureNamed(std::string_view name);

// The two shared-species rows are counts; the rest similarities in [0, 1],
// the ones with a distance matrix (1 - the similarity).
bool IsSimilarity(Measure m);

MeasureSet AllMeasures();

}  // namespace tavo
