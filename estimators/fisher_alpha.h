#pragma once
// Fisher's alpha of the log-series (Fisher, Corbet and Williams 1943): the
// alpha with S = alpha ln(1 + N / alpha) for N individuals of S species.

namespace tavo {

// Solves for x = S / alpha by the fixed-point iteration x <- ln(N x / S + 1),
// starting at x = 1, until successive values differ by at most tol (or their
// difference is not a number). S = 0 gives 0.
double FisherAlpha(double N, double S, double tol);

}  // namespace tavo
