#pragma once
// The moment E[K ln K] of a hypergeometric count K: the number of marked
// items in m drawn without replacement from N of which X are marked. The
// expected Shannon diversity of a rarefied sample is a sum of these, one per
// distinct abundance value, so they carry the cost of the order-1 curve.

#include <cstdint>

#include "diversity/log_tables.h"

namespace tavo {

// The moments of one draw: N and m fixed, X the argument. The pmf is
// log-concave, so each sum walks out from the mode in both directions at
// once; each side stops where what is left of it is below double precision
// of the sum.
class KLogKMoments {
 public:
  // tables must reach N and outlive this.
  KLogKMoments(std::int64_t N, std::int64_t m, const LogTables& tables);

  double operator()(std::int64_t X) const;

 private:
  std::int64_t N_, m_;
  const LogTables& tables_;
  long double logDraws_;  // ln bin(N, m)
};

}  // namespace tavo
