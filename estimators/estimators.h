#pragma once
// The richness estimators: the per-run driver, the frequency counts it keeps,
// and every estimator it computes.

#include "estimators/ace.h"
#include "estimators/bootstrap.h"
#include "estimators/chao.h"
#include "estimators/estimate_at_sample_count.h"
#include "estimators/fisher_alpha.h"
#include "estimators/frequency_counts.h"
#include "estimators/jackknife.h"
#include "estimators/log_series.h"
#include "estimators/lognormal.h"
#include "estimators/sad_classes.h"
