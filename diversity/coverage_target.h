#pragma once
// Coverage-based rarefaction and extrapolation (Chao and Jost 2012): the size
// at which a curve reaches a given sample coverage. Below the reference
// coverage the curve is increasing and, between integer sizes, straight, so
// a bisection over the integers and one linear step solve it exactly;
// beyond, the extrapolated coverage inverts in closed form.

#include <optional>

#include "diversity/hill_curve.h"

namespace tavo {

struct CoverageSize {
  double size = 0.0;      // m, not rounded
  double coverage = 0.0;  // the coverage reached at m (above the target when m is raised to 1)
};

// Nothing when the curve never reaches target (target >= 1, or no singletons
// left to shrink the deficit).
std::optional<CoverageSize> SizeForCoverage(const HillCurve& curve, double target);

}  // namespace tavo
