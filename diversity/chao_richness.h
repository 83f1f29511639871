#pragma once
// Chao1 (abundance) or Chao2 (incidence) richness with its analytic variance
// and log-normal confidence interval (Chao 1987, with the (N-1)/N factor).
// The interval is asymmetric and never falls below the observed richness;
// SE and interval are NaN where the variance formula falls below zero.

#include "tavo/diversity_result.h"  // ChaoRichness, SurveyProfile

namespace tavo {

// z: the normal quantile of the interval (1.96 for 95 %).
ChaoRichness EstimateChaoRichness(const SurveyProfile& p, double z);

}  // namespace tavo
