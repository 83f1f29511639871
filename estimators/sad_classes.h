#pragma once
// Classing of species abundances for the species-abundance display: octave
// style logarithmic bins, the distinct abundances with their cumulative
// counts, and per-class counts from cumulative ones.

#include <cstddef>
#include <span>
#include <vector>

namespace tavo {

struct LogBinning {
  std::vector<double> edges;   // K edges: 0, then base^(lo + j - 1)
  std::vector<double> counts;  // K classes; the last always stays 0
  int K = 0;
};

// Bins the values by powers of base (base > 1): class 0 holds values <= 0,
// class j (1 <= j <= K - 2) the values in [edges[j], edges[j + 1]). The top
// edge lies above the largest value, one power further when that value is
// itself a power of the base. A base that is not above 1, or so close to 1
// that the classes would number 100,000 or more, gives no classes (K = 0).
LogBinning LogBins(std::span<const double> values, double base);

// The logarithm of v to base.
double LogToBase(double v, double base);

// out[0] = c[0], out[i] = c[i] - c[i - 1].
std::vector<double> Differences(std::span<const double> cumulative);

// Over values sorted ascending: drops the leading values below 1, moves the
// distinct values that remain to the front of the array in order, sets
// cum[j] to the number of kept values up to the j-th distinct value, and
// returns the number of distinct values. cum is resized to values.size() and
// zeroed first.
std::size_t DistinctCumulative(std::span<double> values, std::vector<double>& cum);

}  // namespace tavo
