#pragma once
// A mean accumulation curve from its Sobs and Inds values, point by point,
// for the tests of the fits to it.

#include <vector>

#include "estimators/sample_count_records.h"

namespace tavo {

inline std::vector<CountRecord> MeanCurve(const std::vector<double>& sobs,
                                          const std::vector<double>& inds) {
  std::vector<CountRecord> curve(sobs.size());
  for (std::size_t i = 0; i < sobs.size(); ++i) {
    curve[i].Sobs = sobs[i];
    curve[i].Inds = inds[i];
  }
  return curve;
}

}  // namespace tavo
