#include "estimators/sad_classes.h"

#include <algorithm>
#include <cmath>

namespace tavo {

// log10(v) / log10(base) is exact at the powers of 2, 3 and 10 that decide
// whether a top class is added.
double LogToBase(double v, double base) { return std::log10(v) / std::log10(base); }

namespace {

constexpr double kMaxClasses = 100000.0;

}  // namespace

LogBinning LogBins(std::span<const double> values, double base) {
  // The base comes from the user: one that is not above 1 has no powers to
  // class by, and one barely above 1 would ask for millions of classes.
  if (!(base > 1.0) || !std::isfinite(base)) return {};
  double vmax = 0.0;
  for (double v : values) vmax = std::max(vmax, v);
  // With no positive value every logarithm below is undefined: one empty
  // class for the zeros, one from 1 to base, and the empty top class.
  double top = 0.0;
  double lo = 0.0;
  if (vmax > 0.0) {
    top = LogToBase(vmax, base);
    if (top == std::floor(top)) top += 1.0;
    double vmin = vmax;
    for (double v : values) {
      if (v > 0.0 && v < vmin) vmin = v;
    }
    lo = std::min(0.0, std::floor(LogToBase(vmin, base)));
  }
  const double span = std::ceil(top) - lo;
  if (!(span < kMaxClasses)) return {};
  LogBinning bins;
  bins.K = std::max(3, static_cast<int>(span) + 2);
  bins.edges.assign(static_cast<std::size_t>(bins.K), 0.0);
  bins.counts.assign(static_cast<std::size_t>(bins.K), 0.0);
  for (int j = 1; j < bins.K; ++j)
    bins.edges[static_cast<std::size_t>(j)] = std::pow(base, lo + j - 1);
  for (double v : values) {
    if (v <= 0.0) {
      bins.counts[0] += 1.0;
      continue;
    }
    for (std::size_t j = 1; j + 1 < bins.edges.size(); ++j) {
      if (bins.edges[j] <= v && v < bins.edges[j + 1]) {
        bins.counts[j] += 1.0;
        break;
      }
    }
  }
  return bins;
}

std::vector<double> Differences(std::span<const double> c) {
  std::vector<double> out(c.size());
  for (std::size_t i = 0; i < c.size(); ++i) out[i] = i == 0 ? c[0] : c[i] - c[i - 1];
  return out;
}

std::size_t DistinctCumulative(std::span<double> values, std::vector<double>& cum) {
  cum.assign(values.size(), 0.0);
  std::size_t first = 0;
  while (first < values.size() && 1.0 - values[first] > 0.000001) ++first;
  std::size_t distinct = 0;
  double kept = 0.0;
  for (std::size_t i = first; i < values.size(); ++i) {
    kept += 1.0;
    if (distinct == 0 || values[i] != values[distinct - 1]) values[distinct++] = values[i];
    cum[distinct - 1] = kept;
  }
  return distinct;
}

}  // namespace tavo
