#pragma once
// The tidy table of an accumulation Run, for R, pandas and spreadsheets:
// one row per sample count and estimator with the mean over runs, the
// variance and standard deviation, and the 2.5 % and 97.5 % quantiles.

#include <string>

#include "core/dataset.h"
#include "core/message_log.h"
#include "core/settings.h"
#include "runs/result_records.h"

namespace tavo {

// samples,estimator,mean,variance,sd,q025,q975. The estimators are Sobs and
// the per-run estimators, in the order of the .out file's columns. The
// variance divides by R - 1 (0 for one run), as in the .out file; the
// quantiles interpolate between order statistics (type 7, R's default).
std::string CurveCsvText(const RunResults& results);

// The p quantile of values by R's type 7: the order statistic at
// 1 + (n - 1) p, interpolated. Sorts values.
double Type7Quantile(std::vector<double>& values, double p);

// Writes OutputName<f>_curve.csv; false, with a message naming it, on failure.
bool WriteCurveCsv(const RunResults& results, const RunSettings& settings, std::int32_t f,
                   MessageLog& log);

}  // namespace tavo
