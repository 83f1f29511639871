#include "diversity/curve_sizes.h"

#include <algorithm>
#include <cmath>

namespace tavo {
namespace {

// count values spread evenly from first to last, both included, floored.
// With a step of 1 or less the floors are every whole number from first to
// last, so that is what is appended: a count in the millions costs no more
// than the range. Long double holds every 64-bit size exactly; the ends are
// taken as they are and the cap at last keeps a value rounded up in between
// from passing them.
void AppendSpread(std::vector<std::int64_t>& sizes, std::int64_t first, std::int64_t last,
                  int count) {
  if (count <= 0 || last < first) return;
  if (static_cast<long double>(count) >= static_cast<long double>(last - first) + 1.0L) {
    for (std::int64_t m = first; m <= last; ++m) sizes.push_back(m);
    return;
  }
  const auto low = static_cast<long double>(first);
  const auto high = static_cast<long double>(last);
  for (int i = 0; i < count; ++i) {
    const long double x =
        i == 0 ? low : (i == count - 1 ? high : low + i * (high - low) / (count - 1));
    sizes.push_back(static_cast<std::int64_t>(std::min(std::floor(x), high)));
  }
}

void SortUnique(std::vector<std::int64_t>& sizes) {
  std::sort(sizes.begin(), sizes.end());
  sizes.erase(std::unique(sizes.begin(), sizes.end()), sizes.end());
}

}  // namespace

std::vector<std::int64_t> KnotSizes(std::int64_t size, std::int64_t endpoint, int knots) {
  std::vector<std::int64_t> sizes;
  if (endpoint > size) {
    AppendSpread(sizes, 1, size - 1, knots / 2 - 1);
    sizes.push_back(size);
    AppendSpread(sizes, size + 1, endpoint, knots / 2);
  } else {
    AppendSpread(sizes, 1, endpoint, knots);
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
