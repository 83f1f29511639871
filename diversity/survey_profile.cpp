/*
 * Reduces species counts to frequency classes and checks that a data set has enough data for the
 * chosen kind. ProfileFromDataSet pools the matrix with SpeciesCounts and passes the result to
 * MakeProfile, whose ascending classes Frequency relies on for its binary search.
 */
#include "diversity/survey_profile.h"

#include <algorithm>
#include <array>

namespace tavo {

std::int64_t SurveyProfile::Frequency(std::int64_t k) const {
  const auto it =
      std::lower_bound(classes.begin(), classes.end(), k,
                       [](const AbundanceClass& c, std::int64_t value) { return c.value < value; });
  return it != classes.end() && it->value == k ? it->species : 0;
}

// Most species have few individuals: small values are counted in place,
// and only the few large ones are sorted, to fall into runs of equal values.
SurveyProfile MakeProfile(std::span<const std::int64_t> counts, DataKind kind, std::int64_t units) {
  // Counts {3, 0, 1, 3, 300} give observed 4, total 307, pairSum 6 + 0 + 6 + 89700 = 89712 and
  // classes (1, 1), (3, 2), (300, 1).
  constexpr std::int64_t kCounted = 256;
  std::array<std::int64_t, kCounted> small{};
  std::vector<std::int64_t> large;
  SurveyProfile p;
  p.kind = kind;
  for (const std::int64_t x : counts) {
    if (x <= 0) continue;
    ++p.observed;
    p.total += x;
    p.pairSum += x * (x - 1);
    if (x < kCounted) {
      ++small[static_cast<std::size_t>(x)];
    } else {
      large.push_back(x);
    }
  }
  for (std::int64_t x = 1; x < kCounted; ++x) {
    if (small[static_cast<std::size_t>(x)] > 0)
      p.classes.push_back({x, small[static_cast<std::size_t>(x)]});
  }
  std::sort(large.begin(), large.end());
  for (const std::int64_t x : large) {
    // The small classes all lie below kCounted, so the first large value opens a new class and the
    // order stays ascending.
    if (p.classes.empty() || p.classes.back().value != x) p.classes.push_back({x, 0});
    ++p.classes.back().species;
  }
  p.size = kind == DataKind::kAbundance ? p.total : units;
  return p;
}

std::vector<std::int64_t> SpeciesCounts(const DataSet& data, DataKind kind) {
  // A negative SpMax is raised to 0 first, since the cast would make it a huge size.
  std::vector<std::int64_t> counts(static_cast<std::size_t>(std::max(data.SpMax, 0)), 0);
  for (const auto& row : data.Matrix) {
    for (std::size_t k = 0; k < counts.size() && k < row.size(); ++k) {
      if (row[k] <= 0) continue;
      counts[k] += kind == DataKind::kAbundance ? row[k] : 1;
    }
  }
  return counts;
}

ProfileCheck ProfileFromDataSet(const DataSet& data, DataKind kind, SurveyProfile& profile) {
  if (data.IsVectorInput) return ProfileCheck::kVectorInput;
  // Individuals are pooled for incidence data too, so an empty matrix is reported as
  // kNoIndividuals before the number of samples is looked at. The caller's profile is written only
  // on kOk.
  const SurveyProfile abundance =
      MakeProfile(SpeciesCounts(data, DataKind::kAbundance), DataKind::kAbundance);
  if (abundance.total == 0) return ProfileCheck::kNoIndividuals;
  if (kind == DataKind::kAbundance) {
    if (abundance.total < 2) return ProfileCheck::kTooFewIndividuals;
    profile = abundance;
    return ProfileCheck::kOk;
  }
  if (data.QdMax < 2) return ProfileCheck::kTooFewSamples;
  profile = MakeProfile(SpeciesCounts(data, kind), kind, data.QdMax);
  return ProfileCheck::kOk;
}

}  // namespace tavo
