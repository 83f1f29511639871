#pragma once
// The assemblage the bootstrap samples from (Chao et al. 2014, appendix):
// each detected species' relative share shrunk so that the coverage deficit
// of the sample goes to ceil(f0) undetected species of equal share. For
// abundance data the shares sum to 1 and a replicate is a multinomial draw
// of n individuals; for incidence data they are detection probabilities per
// unit (summing to U/T) and every species is drawn independently.

#include <cstdint>
#include <vector>

#include "diversity/survey_profile.h"
#include "random/random_generator.h"

namespace tavo {

// One share per detected species (in the order of the profile's classes,
// each class's species in a row), then the undetected ones.
std::vector<double> BootstrapShares(const SurveyProfile& p);

// One replicate drawn from the shares: the species counts (zeros kept).
// Abundance: a multinomial of N individuals; incidence: a Binomial(T, share)
// per species.
std::vector<std::int64_t> DrawReplicate(RandomGenerator& rng, DataKind kind, std::int64_t size,
                                        const std::vector<double>& shares);

}  // namespace tavo
