#pragma once
// Asymptotic Hill numbers of orders 0, 1 and 2: the bias-corrected Chao1
// (Chao2) richness, the Shannon diversity estimator of Chao, Wang and Jost
// (2013) and the minimum-variance unbiased estimator of Simpson's sum of
// squared shares, all written for abundance and incidence data alike.

#include "diversity/log_tables.h"
#include "diversity/survey_profile.h"
#include "diversity/undetected_species.h"

namespace tavo {

double AsymptoticRichness(const SurveyProfile& p, const Undetected& u);
double AsymptoticShannon(const SurveyProfile& p, const Undetected& u, const LogTables& tables);
// +infinity when every species is a singleton (no pair can be conspecific).
double AsymptoticSimpson(const SurveyProfile& p);

}  // namespace tavo
