#pragma once
// Mean, sample variance and an ascending sort over plain arrays of doubles.

#include <span>

namespace tavo {

// (sum x_i) / n over the n = x.size() values.
double Mean(std::span<const double> x);

// sum (x_i - mean)^2 / (n - 1); 0 for a single value.
double SampleVariance(std::span<const double> x, double mean);

// Ascending order. NaN values, which compare unordered, are put last so that
// the order stays a strict weak ordering and the sort stays in bounds.
void SortAscending(std::span<double> x);

}  // namespace tavo
