/*
 * Records a fit's failure in its flag and its trace.
 */
#include "estimators/fitting_state.h"

namespace tavo {

void ReportNumericError(FittingState& fit, const std::string& message) {
  fit.FitOk = false;
  DebugPrintf(fit.debug, "Numerical Recipes run-time error...\n");
  // Passing the text through %s keeps percent signs in it literal.
  DebugPrintf(fit.debug, "%s\n", message.c_str());
}

}  // namespace tavo
