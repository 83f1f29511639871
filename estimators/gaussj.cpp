#include "estimators/gaussj.h"

#include <cmath>
#include <utility>

namespace tavo {

namespace {

struct Pivot {
  int row = 0;
  int col = 0;
  bool found = false;
};

// Largest |a| among rows not yet pivoted and columns not yet pivoted. Ties go
// to the element found later (>=). Only a block of NaN leaves no choice: the
// classic code then took the previous pivot's column a second time, which is
// what "Singular Matrix-1" reports; here the first free column is taken
// instead so that every index stays in range.
Pivot FindPivot(const Matrix& a, int n, const IntVector& ipiv) {
  double big = 0.0;
  Pivot pivot;
  for (int j = 1; j <= n; ++j) {
    if (ipiv[j] == 1) continue;
    for (int k = 1; k <= n; ++k) {
      if (ipiv[k] == 0 && std::fabs(a(j, k)) >= big) {
        big = std::fabs(a(j, k));
        pivot = {j, k, true};
      }
    }
  }
  if (!pivot.found) {
    for (int k = n; k >= 1; --k) {
      if (ipiv[k] == 0) pivot = {k, k, false};
    }
  }
  return pivot;
}

void SwapRows(Matrix& a, int r1, int r2, int cols) {
  for (int l = 1; l <= cols; ++l) std::swap(a(r1, l), a(r2, l));
}

void Eliminate(Matrix& a, int n, Matrix& b, int m, int icol) {
  for (int ll = 1; ll <= n; ++ll) {
    if (ll == icol) continue;
    const double dum = a(ll, icol);
    a(ll, icol) = 0.0;
    for (int l = 1; l <= n; ++l) a(ll, l) -= a(icol, l) * dum;
    for (int l = 1; l <= m; ++l) b(ll, l) -= b(icol, l) * dum;
  }
}

}  // namespace

void gaussj(FittingState& fit, Matrix& a, int n, Matrix& b, int m) {
  IntVector indxc(1, n), indxr(1, n), ipiv(1, n);
  for (int j = 1; j <= n; ++j) ipiv[j] = 0;
  for (int i = 1; i <= n; ++i) {
    const Pivot pivot = FindPivot(a, n, ipiv);
    if (!pivot.found) ReportNumericError(fit, "gaussj: Singular Matrix-1");
    const int irow = pivot.row;
    const int icol = pivot.col;
    ++ipiv[icol];
    if (irow != icol) {
      SwapRows(a, irow, icol, n);
      SwapRows(b, irow, icol, m);
    }
    indxr[i] = irow;
    indxc[i] = icol;
    if (a(icol, icol) == 0.0) ReportNumericError(fit, "gaussj: Singular Matrix-2");
    const double pivinv = 1.0 / a(icol, icol);
    a(icol, icol) = 1.0;
    for (int l = 1; l <= n; ++l) a(icol, l) *= pivinv;
    for (int l = 1; l <= m; ++l) b(icol, l) *= pivinv;
    Eliminate(a, n, b, m, icol);
  }
  // Undo the column interchanges in reverse order of the pivots.
  for (int l = n; l >= 1; --l) {
    if (indxr[l] == indxc[l]) continue;
    for (int k = 1; k <= n; ++k) std::swap(a(k, indxr[l]), a(k, indxc[l]));
  }
}

}  // namespace tavo
