#include "plot/box_summary.h"

#include <algorithm>
#include <cmath>

namespace tavo {

double SortedQuantile(const std::vector<double>& sorted, double p) {
  const double h = (static_cast<double>(sorted.size()) - 1.0) * p;
  const auto below = static_cast<std::size_t>(std::floor(h));
  const std::size_t above = std::min(below + 1, sorted.size() - 1);
  return sorted[below] + (h - static_cast<double>(below)) * (sorted[above] - sorted[below]);
}

BoxSummary SummariseBox(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  BoxSummary box;
  box.q1 = SortedQuantile(values, 0.25);
  box.median = SortedQuantile(values, 0.5);
  box.q3 = SortedQuantile(values, 0.75);
  const double reach = 1.5 * (box.q3 - box.q1);
  // Both searches find a value: the greatest is at least q1 - reach, the
  // least at most q3 + reach.
  box.lowWhisker = *std::lower_bound(values.begin(), values.end(), box.q1 - reach);
  box.highWhisker = *(std::upper_bound(values.begin(), values.end(), box.q3 + reach) - 1);
  return box;
}

}  // namespace tavo
