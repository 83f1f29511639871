#pragma once
// The five numbers a box of a box plot draws (Tukey 1977): the quartiles
// and the median, interpolated between order statistics as R's default
// quantile type 7 does, and whiskers reaching the most extreme values that
// lie within 1.5 interquartile ranges of the box.

#include <vector>

namespace tavo {

struct BoxSummary {
  double lowWhisker = 0.0;
  double q1 = 0.0;
  double median = 0.0;
  double q3 = 0.0;
  double highWhisker = 0.0;
};

// The p-quantile (0 <= p <= 1) of values sorted ascending, not empty.
double SortedQuantile(const std::vector<double>& sorted, double p);

// The box of values, not empty; their order does not matter.
BoxSummary SummariseBox(std::vector<double> values);

}  // namespace tavo
