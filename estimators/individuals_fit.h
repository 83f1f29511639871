#pragma once
// The least-squares fit that every curve-fit estimator of observed species S
// against pooled individuals x shares (MMFm, F3, F5, F6): the curve's points
// 0..q go to Levenberg-Marquardt from starting values, and the fitted
// parameters to their fields of the fit record. A model differs from the
// next only in its function, its start, its iteration limit and its fields.

#include <cstdint>
#include <span>
#include <vector>

#include "estimators/fitting_state.h"
#include "estimators/levenberg_marquardt.h"
#include "estimators/sample_count_records.h"

namespace tavo {

struct IndividualsModel {
  const char* name;  // labels the trace line "<name>:Run <run>, <points> QUADS:"
  ModelFunction model;
  // The starting parameters, from the curve's last point.
  std::vector<double> (*start)(double lastInds, double lastSobs);
  std::int32_t maxIter;
  std::vector<double FitRecord::*> slots;  // where each fitted parameter goes
};

// Fits the points 0..q (x = Inds, y = Sobs). On success every parameter goes
// to its slot; a failed fit (or running out of memory inside it, the only
// thing it throws) marks only the first slot with -1 and leaves the others as
// they were. The run only labels the trace line.
void FitToIndividuals(const IndividualsModel& m, FittingState& state,
                      std::span<const CountRecord> curve, FitRecord& fit, std::int32_t q,
                      std::int32_t run);

}  // namespace tavo
