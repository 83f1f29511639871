#pragma once
// The log-series model of a species-abundance distribution (Fisher, Corbet
// and Williams 1943): alpha x^r / r species with r individuals.

#include <span>
#include <vector>

namespace tavo {

struct LogSeriesParameters {
  double alpha = 0.0;
  double x = 0.0;
};

// alpha = FisherAlpha(N, S, 0.00001) and x = N / (N + alpha), with N the sum
// and S the number of the positive abundances.
LogSeriesParameters LogSeriesFit(std::span<const double> abundances);

// Expected number of species with abundance up to each of the ascending
// bounds: out[j] = sum over r = 1 .. bounds[j] of alpha x^r / r. A bound that
// no integer abundance reaches carries the previous cumulative count.
std::vector<double> LogSeriesCumulative(double alpha, double x, std::span<const double> bounds);

}  // namespace tavo
