#pragma once
// The numerical building blocks of the estimators: plain arrays, the
// one-based arrays and the Levenberg-Marquardt fit of the curve-fit
// estimators, Gauss-Jordan elimination, the error function and normal
// helpers, mean, variance and sort.

#include "estimators/descriptive_statistics.h"
#include "estimators/fitting_state.h"
#include "estimators/gaussj.h"
#include "estimators/levenberg_marquardt.h"
#include "estimators/normal_distribution.h"
#include "estimators/one_based_arrays.h"
#include "estimators/zero_based_arrays.h"
