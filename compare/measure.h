#pragma once
// The measures a comparison of assemblages reports: two counts of shared
// species and twelve similarities, each with the order q of the diversity
// it derives from (Chiu, Jost & Chao 2014; Chao et al. 2005, 2006).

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

// The name in the report ("morisita_horn").
std::string_view MeasureName(Measure m);
std::optional<Measure> MeasureNamed(std::string_view name);

// The order q, or nothing for the measures outside the Hill-number family
// (chao_*, bray_curtis).
std::optional<int> MeasureOrder(Measure m);

// The two shared-species rows are counts; the rest similarities in [0, 1].
bool IsSimilarity(Measure m);

// Whether the measure has a version for N assemblages together.
bool HasSetVersion(Measure m);

MeasureSet AllMeasures();

}  // namespace tavo
