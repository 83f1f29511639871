#pragma once
// The undetected part of the assemblage (Chao 1987, with the (N-1)/N factor
// of Chao et al. 2014): the estimated number of undetected species f0 and the
// factor A by which each further individual (unit) shrinks both that number
// and the coverage deficit. The same two numbers feed the asymptotic
// richness, the coverage curve, the extrapolation and the bootstrap.

#include "diversity/survey_profile.h"

namespace tavo {

struct Undetected {
  double f0 = 0.0;
  double factor = 1.0;  // A; 1 when there are no singletons
};

// f0 = ((N-1)/N) f1^2/(2 f2), or ((N-1)/N) f1(f1-1)/2 when f2 = 0.
Undetected EstimateUndetected(const SurveyProfile& p);

}  // namespace tavo
