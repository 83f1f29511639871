/*
 * Builds the shares that replicates are drawn from and draws one replicate's counts. What the
 * detected species lose equals what the undetected ones receive, so the shares keep their sum.
 */
#include "diversity/bootstrap_assemblage.h"

#include <cmath>

#include "diversity/undetected_species.h"
#include "random/binomial_deviate.h"

namespace tavo {

std::vector<double> BootstrapShares(const SurveyProfile& p) {
  const Undetected u = EstimateUndetected(p);
  const auto N = static_cast<double>(p.size);
  const double deficit = static_cast<double>(p.Frequency(1)) / N * u.factor;
  double spread = 0.0;
  for (const AbundanceClass& c : p.classes) {
    const double share = static_cast<double>(c.value) / N;
    spread += static_cast<double>(c.species) * share * std::pow(1.0 - share, N);
  }
  // Scales the reductions share * weight * (1 - share)^N so that they sum to deficit; rare species
  // lose proportionally more. A weight of zero leaves the shares as observed and avoids dividing
  // by a zero spread.
  const double weight = u.f0 == 0.0 || spread == 0.0 ? 0.0 : deficit / spread;
  std::vector<double> shares;
  for (const AbundanceClass& c : p.classes) {
    const double share = static_cast<double>(c.value) / N;
    const double shrunk = share * (1.0 - weight * std::pow(1.0 - share, N));
    shares.insert(shares.end(), static_cast<std::size_t>(c.species), shrunk);
  }
  // An f0 of 2.3 gives 3 species of deficit / 3 each: rounding up changes their number, not their
  // total.
  const auto undetected = static_cast<std::size_t>(std::ceil(u.f0));
  if (undetected > 0 && weight > 0.0) {
    shares.insert(shares.end(), undetected, deficit / static_cast<double>(undetected));
  }
  return shares;
}

std::vector<std::int64_t> DrawReplicate(RandomGenerator& rng, DataKind kind, std::int64_t size,
                                        const std::vector<double>& shares) {
  if (kind == DataKind::kAbundance) return MultinomialDeviate(rng, size, shares);
  std::vector<std::int64_t> counts(shares.size());
  for (std::size_t i = 0; i < shares.size(); ++i) counts[i] = BinomialDeviate(rng, size, shares[i]);
  return counts;
}

}  // namespace tavo
