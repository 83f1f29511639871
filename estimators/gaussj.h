#pragma once
// Gauss-Jordan elimination with full pivoting (Press et al., Numerical
// Recipes in C, 2nd ed., section 2.1).

#include "estimators/fitting_state.h"
#include "estimators/one_based_arrays.h"

namespace tavo {

// Solves a x = b in place for the n x n matrix a[1..n][1..n] and the m
// right-hand sides b[1..n][1..m]: on return a holds the inverse and b the
// solutions. A singular matrix is reported with ReportNumericError and the
// elimination goes on (its numbers are then not finite).
void gaussj(FittingState& fit, Matrix& a, int n, Matrix& b, int m);

}  // namespace tavo
