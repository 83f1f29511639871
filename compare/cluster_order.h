#pragma once
// An order of assemblages that puts alike ones side by side: the leaves of
// an average-linkage (UPGMA) clustering of their distances, read left to
// right. Built by the nearest-neighbour chain, which merges the same pairs
// as the textbook algorithm in O(n^2) time, so thousands of samples order
// in seconds.

#include <cstddef>
#include <span>
#include <vector>

namespace tavo {

// distances: n x n, row-major, symmetric; an undefined (NaN) distance
// counts as the largest there is. Ties go to the lower index, so the
// order is the same on every run. Returns a permutation of 0 .. n - 1.
std::vector<std::size_t> AverageLinkageOrder(std::span<const double> distances, std::size_t n);

}  // namespace tavo
