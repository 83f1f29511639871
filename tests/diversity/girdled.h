#pragma once
// Shared samples of the diversity tests.

#include <cstdint>
#include <vector>

#include "diversity/survey_profile.h"

namespace tavo {

// The spider data "Girdled": n = 168, S_obs = 26, f1 = 12, f2 = 4.
inline SurveyProfile GirdledProfile() {
  const std::vector<std::int64_t> counts{46, 22, 17, 15, 15, 9, 8, 6, 6, 4, 2, 2, 2,
                                         2,  1,  1,  1,  1,  1, 1, 1, 1, 1, 1, 1, 1};
  return MakeProfile(counts, DataKind::kAbundance);
}

}  // namespace tavo
