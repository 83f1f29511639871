#pragma once
// The arrays of the curve-fitting routines, addressed with the bounds the
// fitting formulas use (parameters a[1..ma], points 1..n). Storage is a
// standard container; a matrix is one contiguous block of rows.
//
// Allocation reports failure through ReportNumericError and hands back an
// empty array; the fit then ends at once.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "estimators/fitting_state.h"

namespace tavo {

template <class T>
class OneBasedVector {
 public:
  OneBasedVector() = default;
  OneBasedVector(long lo, long hi) : lo_(lo), data_(static_cast<std::size_t>(hi - lo + 1)) {}

  T& operator[](long i) { return data_[static_cast<std::size_t>(i - lo_)]; }
  const T& operator[](long i) const { return data_[static_cast<std::size_t>(i - lo_)]; }
  bool empty() const { return data_.empty(); }
  long lo() const { return lo_; }
  long hi() const { return lo_ + static_cast<long>(data_.size()) - 1; }

 private:
  long lo_ = 1;
  std::vector<T> data_;
};

template <class T>
class OneBasedMatrix {
 public:
  OneBasedMatrix() = default;
  OneBasedMatrix(long rlo, long rhi, long clo, long chi)
      : rlo_(rlo),
        clo_(clo),
        cols_(chi - clo + 1),
        data_(static_cast<std::size_t>((rhi - rlo + 1) * (chi - clo + 1))) {}

  T& operator()(long r, long c) { return data_[Index(r, c)]; }
  const T& operator()(long r, long c) const { return data_[Index(r, c)]; }
  bool empty() const { return data_.empty(); }

 private:
  std::size_t Index(long r, long c) const {
    return static_cast<std::size_t>((r - rlo_) * cols_ + (c - clo_));
  }

  long rlo_ = 1;
  long clo_ = 1;
  long cols_ = 0;
  std::vector<T> data_;
};

using Vector = OneBasedVector<double>;
using IntVector = OneBasedVector<std::int32_t>;
using Matrix = OneBasedMatrix<double>;

// Allocation with the fitting routines' error report. Release is the
// destructor (or assigning an empty array).
Vector MakeVector(FittingState& fit, long lo, long hi);
IntVector MakeIntVector(FittingState& fit, long lo, long hi);
Matrix MakeMatrix(FittingState& fit, long rlo, long rhi, long clo, long chi);

}  // namespace tavo
