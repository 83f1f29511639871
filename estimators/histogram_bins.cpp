/*
 * Splits a range into equal-width classes and tallies values into them. The edges made here go to
 * the counting function, which widens the two ends on its own copy, so the caller's edges stay as
 * they were.
 */
#include "estimators/histogram_bins.h"

namespace tavo {
namespace {

// The open ends reach out to +-1.7e308, so an infinite value still falls in
// no class.
constexpr double kLowestBound = -1.7e308;
constexpr double kHighestBound = 1.7e308;

}  // namespace

std::vector<double> MakeBinEdges(int n, double lo, double hi) {
  std::vector<double> edges;
  if (n <= 0) return edges;
  edges.reserve(static_cast<std::size_t>(n) + 1);
  for (int i = 0; i <= n; ++i) edges.push_back(i * ((hi - lo) / n) + lo);
  return edges;
}

std::vector<double> CountInBins(const std::vector<double>& edges, const std::vector<double>& values,
                                bool open_ends) {
  if (edges.size() < 2) return {};
  const std::size_t bins = edges.size() - 1;
  std::vector<double> bounds(edges);
  if (open_ends) {
    bounds.front() = kLowestBound;
    bounds.back() = kHighestBound;
  }
  std::vector<double> counts(bins, 0.0);
  // With edges 0, 0.5 and 1 a value of 0.5 lands in class 0 alone.
  for (double v : values)
    for (std::size_t j = 0; j < bins; ++j)
      if (bounds[j] < v && v <= bounds[j + 1]) counts[j] += 1.0;
  return counts;
}

}  // namespace tavo
