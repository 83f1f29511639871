/*
 * Applies one shared formula to the first two abundance or incidence classes, where a class beyond
 * the array counts as zero.
 */
#include "estimators/chao.h"

#include "estimators/class_counts.h"

namespace tavo {

namespace {

// S = 10, c1 = 4 and c2 = 2 give 10 + 16 / 4 = 14.
double Chao(double S, double c1, double c2) { return c2 <= 0.0 ? S : S + c1 * c1 / (2.0 * c2); }

}  // namespace

void Chao1(const CountRecord& counts, EstimateRecord& estimate) {
  estimate.Chao1 = Chao(counts.Sobs, ClassCount(counts.Freq, 1), ClassCount(counts.Freq, 2));
}

void Chao2(const CountRecord& counts, EstimateRecord& estimate) {
  estimate.Chao2 = Chao(counts.Sobs, ClassCount(counts.Ubiq, 1), ClassCount(counts.Ubiq, 2));
}

}  // namespace tavo
