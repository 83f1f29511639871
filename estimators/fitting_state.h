#pragma once
// The working state the fitting routines share across one fit: the status
// flag FitOk (the result of FitCurve) and the debug file their trace goes to.
// One owner holds it and passes it by reference; fits never run concurrently.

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
