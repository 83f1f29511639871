#pragma once
// Loaded data sets of 6 samples x 3 species made without a file, for the
// tests of validation and of its wording.

#include <cstdint>
#include <vector>

#include "core/dataset.h"

namespace tavo {

// Presence/absence only, or with one cell of 2 (abundance information).
inline DataSet SmallMatrix(bool withAbundance) {
  DataSet data;
  data.SpMax = 3;
  data.QdMax = 6;
  data.Matrix = Table(6, std::vector<std::int32_t>{1, 0, 1});
  if (withAbundance) data.Matrix[4][2] = 2;
  data.TotalInds = withAbundance ? 13 : 12;
  return data;
}

inline DataSet SmallVector() {
  DataSet data;
  data.IsVectorInput = true;
  data.SpMax = 3;
  data.QdMax = 6;
  data.TotalInds = 30;
  return data;
}

}  // namespace tavo
