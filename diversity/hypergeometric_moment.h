#pragma once
// The moment E[K ln K] of a hypergeometric count K: the number of marked
// items in m drawn without replacement from N of which X are marked. The
// expected Shannon diversity of a rarefied sample is a sum of these, one per
// distinct abundance value, so they carry the cost of the order-1 curve.

#include <cstdint>

#include "diversity/log_tables.h"

namespace tavo {

// tables must reach N. The pmf is log-concave, so the sum walks out from the
// mode in both directions; it stops where the terms no longer reach the
// sum's last digits (below 1e-18 of the mode, or once they fall below half a
// unit in the last place of the sum, where adding them changes no bit).
double HypergeometricMomentKLogK(std::int64_t N, std::int64_t X, std::int64_t m,
                                 const LogTables& tables);

}  // namespace tavo
