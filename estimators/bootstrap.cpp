/*
 * Sums the chance of being missed over the species with nonzero incidence, on top of the observed
 * count. BootstrapTerms precomputes these chances in one flat array, one row per sample count. One
 * Bootstrap overload remembers small incidences for the length of a call, the other reads the
 * table's row for m, and both turn to MissChance for what they do not hold.
 */
#include "estimators/bootstrap.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace tavo {

namespace {

// The one formula of a term; every path computes it with these operations.
double MissChance(std::int32_t y, int m) {
  const double dm = m;
  return std::pow(1.0 - y / dm, dm);
}

}  // namespace

// The width balances row length against table size: 1000 samples allow 1048 terms, cut to 1000;
// 2000 samples get 524; 5000 would get 209 and are raised to 255. It reads maxSamples_, which
// therefore has to stay declared before width_.
BootstrapTerms::BootstrapTerms(std::int32_t maxSamples)
    : maxSamples_(std::max(maxSamples, 0)),
      width_(static_cast<std::int32_t>(std::min<std::int64_t>(
          maxSamples_,
          std::max<std::int64_t>(kNarrowest, kMostTerms / std::max(maxSamples_, 1))))) {
  const std::size_t stride = static_cast<std::size_t>(width_) + 1;
  terms_.assign(static_cast<std::size_t>(maxSamples_) * stride, 0.0);
  for (std::int32_t m = 1; m <= maxSamples_; ++m)
    for (std::int32_t y = 1; y <= std::min(m, width_); ++y)
      terms_[static_cast<std::size_t>(m - 1) * stride + y] = MissChance(y, m);
}

std::span<const double> BootstrapTerms::RowFromZero(std::int32_t m) const {
  // The empty span makes Term and the table-based Bootstrap compute the term directly.
  if (m < 1 || m > maxSamples_) return {};
  const std::size_t stride = static_cast<std::size_t>(width_) + 1;
  // Columns past y = m are unset zeros, so the span stops before them: with width 5 and m = 3 it
  // starts at 12 and holds 4 entries.
  return std::span<const double>(terms_).subspan(static_cast<std::size_t>(m - 1) * stride,
                                                 static_cast<std::size_t>(std::min(m, width_)) + 1);
}

std::span<const double> BootstrapTerms::Row(std::int32_t m) const {
  const std::span<const double> row = RowFromZero(m);
  return row.empty() ? row : row.subspan(1);
}

double BootstrapTerms::Term(std::int32_t y, std::int32_t m) const {
  const std::span<const double> row = Row(m);
  const auto i = static_cast<std::uint32_t>(y - 1);  // y <= 0 wraps past the row
  return i < row.size() ? row[i] : MissChance(y, m);
}

void Bootstrap(const CountRecord& counts, EstimateRecord& estimate,
               std::span<const std::int32_t> incidence, int m) {
  // Most species share a few small incidences; each term is computed once
  // per incidence value (the same pow, so the sum is unchanged).
  constexpr std::int32_t kMemo = 256;
  std::array<double, kMemo> term{};
  // A zero in term cannot mark an unset entry, because y = m has the true value 0.
  std::array<bool, kMemo> known{};
  double boot = counts.Sobs;
  for (std::int32_t y : incidence) {
    if (y == 0) continue;
    if (y < 0 || y >= kMemo) {
      boot += MissChance(y, m);
      continue;
    }
    if (!known[y]) {
      term[y] = MissChance(y, m);
      known[y] = true;
    }
    boot += term[y];
  }
  estimate.Boot = boot;
}

void Bootstrap(const CountRecord& counts, EstimateRecord& estimate,
               std::span<const std::int32_t> incidence, int m, const BootstrapTerms& terms) {
  const std::span<const double> row = terms.Row(m);
  double boot = counts.Sobs;  // summed in species order, as above
  for (std::int32_t y : incidence) {
    if (y == 0) continue;
    const auto i = static_cast<std::uint32_t>(y - 1);
    boot += i < row.size() ? row[i] : MissChance(y, m);
  }
  estimate.Boot = boot;
}

}  // namespace tavo
