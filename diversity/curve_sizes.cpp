#include "diversity/curve_sizes.h"

#include <algorithm>
#include <cmath>

namespace tavo {
namespace {

// count values spread evenly from first to last, both included, floored.
void AppendSpread(std::vector<std::int64_t>& sizes, double first, double last, int count) {
  for (int i = 0; i < count; ++i) {
    const double x = count == 1 ? first : first + i * (last - first) / (count - 1);
    sizes.push_back(static_cast<std::int64_t>(std::floor(x)));
  }
}

void SortUnique(std::vector<std::int64_t>& sizes) {
  std::sort(sizes.begin(), sizes.end());
  sizes.erase(std::unique(sizes.begin(), sizes.end()), sizes.end());
}

}  // namespace

std::vector<std::int64_t> KnotSizes(std::int64_t size, std::int64_t endpoint, int knots) {
  std::vector<std::int64_t> sizes;
  const auto n = static_cast<double>(size);
  if (endpoint > size) {
    AppendSpread(sizes, 1.0, n - 1.0, knots / 2 - 1);
    sizes.push_back(size);
    AppendSpread(sizes, n + 1.0, static_cast<double>(endpoint), knots / 2);
  } else {
    AppendSpread(sizes, 1.0, static_cast<double>(endpoint), knots);
  }
  SortUnique(sizes);
  if (!sizes.empty()) sizes.front() = 1;
  return sizes;
}

std::vector<std::int64_t> ListedSizes(std::int64_t size, std::vector<std::int64_t> sizes) {
  SortUnique(sizes);
  if (sizes.empty() || sizes.back() > size ||
      !std::binary_search(sizes.begin(), sizes.end(), size)) {
    for (std::int64_t m = size - 1; m <= size + 1; ++m) {
      if (m >= 1) sizes.push_back(m);
    }
    SortUnique(sizes);
  }
  return sizes;
}

}  // namespace tavo
