#include "runs/mean_curve_fits.h"

namespace tavo {

void FitMeanCurve(const std::vector<CountRecord>& curve, std::vector<FitRecord>& fits,
                  const RunSettings& settings, DebugFile& debug) {
  (void)curve;
  (void)fits;
  (void)settings;
  (void)debug;
}

}  // namespace tavo
