#pragma once
// The working state the fitting routines share across one fit: the status
// flag FitOk (the result of FitCurve) and the debug file its trace goes to.
// Each fit has a state of its own, passed by reference through its routines,
// which run one after another; different fits (the mean curve's sample
// counts, runs/mean_curve_fits.h) may run at the same time, each with its
// own state and trace buffer.

#include <string>

#include "core/debug_file.h"

namespace tavo {

struct FittingState {
  explicit FittingState(DebugFile& debug_file) : debug(debug_file) {}

  DebugFile& debug;
  bool FitOk = true;
};

// The fitting routines' error report: marks the fit as failed and traces the
// message. It does not stop anything; the caller carries on.
void ReportNumericError(FittingState& fit, const std::string& message);

}  // namespace tavo
