#include "estimators/one_based_arrays.h"

#include <new>
#include <stdexcept>

namespace tavo {

namespace {

// Bounds that make no array (hi < lo - 1) count as an allocation failure
// rather than reaching the container with a huge size.
template <class Array, class... Bounds>
Array Allocate(FittingState& fit, const char* message, bool bounds_ok, Bounds... bounds) {
  if (!bounds_ok) {
    ReportNumericError(fit, message);
    return Array();
  }
  try {
    return Array(bounds...);
  } catch (const std::bad_alloc&) {
  } catch (const std::length_error&) {
  }
  ReportNumericError(fit, message);
  return Array();
}

}  // namespace

Vector MakeVector(FittingState& fit, long lo, long hi) {
  return Allocate<Vector>(fit, "allocation failure in vector()", hi >= lo - 1, lo, hi);
}

IntVector MakeIntVector(FittingState& fit, long lo, long hi) {
  return Allocate<IntVector>(fit, "allocation failure in ivector()", hi >= lo - 1, lo, hi);
}

Matrix MakeMatrix(FittingState& fit, long rlo, long rhi, long clo, long chi) {
  if (rhi < rlo - 1) {
    ReportNumericError(fit, "allocation failure 1 in matrix()");
    return Matrix();
  }
  return Allocate<Matrix>(fit, "allocation failure 2 in matrix()", chi >= clo - 1, rlo, rhi, clo,
                          chi);
}

}  // namespace tavo
