#pragma once
// Equal-width classes and the counts of values falling into them.

#include <cstddef>
#include <vector>

namespace tavo {

// n + 1 edges, edge i = i * ((hi - lo) / n) + lo.
std::vector<double> MakeBinEdges(int n, double lo, double hi);

// Counts per class: class j holds the values v with edges[j] < v <= edges[j+1].
// With open ends the first class also takes everything at or below edges[0]
// and the last everything above edges[nBins], so every value is counted;
// without, a value equal to edges[0] falls in none. NaN falls in none.
std::vector<double> CountInBins(const std::vector<double>& edges, const std::vector<double>& values,
                                bool open_ends);

}  // namespace tavo
