/*
 * Answers questions about a measure mostly from one constant table subscripted by Index(m), so its
 * rows must keep the order of the enum.
 */
#include "compare/measure.h"

namespace tavo {
namespace {

struct MeasureInfo {
  std::string_view name;
  int order;  // -1: none
  bool setVersion;
};

constexpr std::array<MeasureInfo, kMeasureCount> kInfo{{
    {"shared_species", 0, false},
    {"shared_species_bc", 0, false},
    {"sorensen", 0, true},
    {"jaccard", 0, true},
    {"chao_sorensen", -1, false},
    {"chao_jaccard", -1, false},
    {"horn", 1, true},
    {"horn_size_weighted", 1, true},
    {"shannon_absolute", 1, true},
    {"morisita_horn", 2, true},
    {"regional_overlap", 2, true},
    {"morisita_horn_absolute", 2, true},
    {"regional_overlap_absolute", 2, true},
    {"bray_curtis", -1, true},
}};

}  // namespace

std::string_view MeasureName(Measure m) { return kInfo[Index(m)].name; }

// The match is exact and case-sensitive; an unknown name gives nullopt.
std::optional<Measure> MeasureNamed(std::string_view name) {
  for (Measure m : kAllMeasures)
    if (MeasureName(m) == name) return m;
  return std::nullopt;
}

std::optional<int> MeasureOrder(Measure m) {
  const int order = kInfo[Index(m)].order;
  // The -1 must not reach callers as a number, since 0 is a real order.
  if (order < 0) return std::nullopt;
  return order;
}

// Tested by enum value, not by the table: a new count left out here would get bootstrap intervals
// clipped to [0, 1].
bool IsSimilarity(Measure m) {
  return m != Measure::kSharedSpecies && m != Measure::kSharedSpeciesBc;
}

bool HasSetVersion(Measure m) { return kInfo[Index(m)].setVersion; }

MeasureSet AllMeasures() { return MeasureSet().set(); }

}  // namespace tavo
