#pragma once
// Sizes for a picture against sample coverage. The knots spread over sizes;
// for a well-sampled survey nearly all of them lie where the coverage is
// already close to 1, and the picture against coverage becomes one long
// straight segment with the real curve squashed against its end. So the
// picture's analysis adds sizes solved for coverages spread evenly between
// the coverage at size 1 and at the last size.
//
// The values at a size do not depend on the other sizes evaluated (each is
// its own column of the reference and of every bootstrap row, and the
// replicates are drawn before any is evaluated), so the tables are the same
// analysis cut back to its own sizes: one analysis serves both.

#include <cstdint>
#include <vector>

#include "diversity/diversity_analysis.h"
#include "diversity/survey_profile.h"

namespace tavo {

// The sizes a coverage picture adds, as many as the default knots.
inline constexpr int kCoverageSpreadSizes = 40;

// The sizes the analysis with options evaluates for profile.
std::vector<std::int64_t> CurveSizesOf(const SurveyProfile& profile,
                                       const DiversityOptions& options);

// options with its sizes: those of CurveSizesOf and count more, at coverages
// spread evenly between the coverage at size 1 and at the last size.
DiversityOptions WithCoverageSpread(const SurveyProfile& profile, const DiversityOptions& options,
                                    int count);

// r with only the curve points at the given sizes (ascending).
DiversityResult AtSizes(DiversityResult r, const std::vector<std::int64_t>& sizes);

}  // namespace tavo
