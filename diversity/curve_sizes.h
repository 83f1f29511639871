#pragma once
// The sizes (individuals or units) at which a curve is evaluated.

#include <cstdint>
#include <vector>

namespace tavo {

// K knots up to endpoint E for a reference size N. With E > N: K/2 - 1
// sizes spread evenly from 1 to N - 1, N itself, and K/2 spread from N + 1 to
// E; with E <= N, K spread from 1 to E. Floored, duplicates dropped, the
// first size 1.
std::vector<std::int64_t> KnotSizes(std::int64_t size, std::int64_t endpoint, int knots);

// Sizes the user lists (all >= 1), sorted and without duplicates; N - 1, N
// and N + 1 join them when N is missing or the largest lies beyond N, so
// that the curve always shows the step through the reference sample.
std::vector<std::int64_t> ListedSizes(std::int64_t size, std::vector<std::int64_t> sizes);

}  // namespace tavo
