#pragma once
// The program's ordinary arrays: zero-based vectors and row-of-rows matrices
// of 32-bit integers or doubles. Standard containers own the memory, so these
// helpers only give the common operations their names; "freeing" empties the
// container and returns its memory, and is harmless on an empty one.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace tavo {

using IntArray = std::vector<std::int32_t>;
using DoubleArray = std::vector<double>;
using IntMatrix = std::vector<IntArray>;
using DoubleMatrix = std::vector<DoubleArray>;

inline IntArray AllocateIntVector(std::size_t n) { return IntArray(n); }
inline DoubleArray AllocateDoubleVector(std::size_t n) { return DoubleArray(n); }
inline IntMatrix AllocateIntMatrix(std::size_t r, std::size_t c) {
  return IntMatrix(r, IntArray(c));
}
inline DoubleMatrix AllocateDoubleMatrix(std::size_t r, std::size_t c) {
  return DoubleMatrix(r, DoubleArray(c));
}

template <class T>
void FreeVector(std::vector<T>& v) {
  std::vector<T>().swap(v);
}

template <class T>
void FreeMatrix(std::vector<std::vector<T>>& m) {
  std::vector<std::vector<T>>().swap(m);
}

template <class T>
void ZeroVector(std::vector<T>& v, std::size_t n) {
  std::fill_n(v.begin(), std::min(n, v.size()), T{});
}

template <class T>
void ZeroMatrix(std::vector<std::vector<T>>& m, std::size_t r, std::size_t c) {
  for (std::size_t i = 0; i < std::min(r, m.size()); ++i) ZeroVector(m[i], c);
}

// Element-wise copy of the first n elements; dst must already hold them.
template <class T>
void CopyVector(std::vector<T>& dst, const std::vector<T>& src, std::size_t n) {
  std::copy_n(src.begin(), std::min({n, src.size(), dst.size()}), dst.begin());
}

template <class T>
void CopyMatrix(std::vector<std::vector<T>>& dst, const std::vector<std::vector<T>>& src,
                std::size_t r, std::size_t c) {
  for (std::size_t i = 0; i < std::min({r, src.size(), dst.size()}); ++i)
    CopyVector(dst[i], src[i], c);
}

// Signed 32-bit sum of the first n elements. Accumulated in 64 bits so that
// an overflowing total wraps in a defined way instead of being undefined.
inline std::int32_t SumIntVector(const IntArray& v, std::size_t n) {
  std::int64_t sum = 0;
  for (std::size_t i = 0; i < std::min(n, v.size()); ++i) sum += v[i];
  return static_cast<std::int32_t>(sum);
}

}  // namespace tavo
