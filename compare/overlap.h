#pragma once
// The pieces the pair and the N-assemblage formulas share: the q = 2
// overlaps from a cross sum and a sum of squares, and the Horn (q = 1)
// overlap from each assemblage's split of its mutual information into the
// part of its unique species and the part of its shared ones (Chiu, Jost &
// Chao 2014; Chao & Chiu 2016).

#include <span>

namespace tavo {

// min(1, max(0, x)); NaN stays NaN, so that an undefined value is not
// mistaken for a bound.
double Clip(double x);

// The local (Morisita-Horn type, C_2N) and regional (U_2N) overlaps of N
// assemblages from P = sum_i sum_{k != l} a_ik a_il and s = sum_ik a_ik^2
// (or its unbiased estimate): beta = N s/(s + P). NaN when s = 0.
struct Overlaps {
  double local = 0.0;
  double regional = 0.0;
};
Overlaps SecondOrderOverlaps(double cross, double squares, int n);

// One assemblage's share of the Horn formula, with weight w_k.
struct HornPart {
  double weight = 0.0;
  double sharedShare = 0.0;  // u1: its relative abundance in species found elsewhere
  double missedShare = 0.0;  // u2: the part of its unique species shared but missed elsewhere
  double divergence = 0.0;   // sum over its shared species of w p ln(p / z), z the pooled share
};

// Horn_w = 1 - (mutual information)/H(w), observed (from u1) and estimated
// (from u1 + u2); neither clipped.
struct HornValues {
  double observed = 0.0;
  double estimate = 0.0;
  double entropyOfWeights = 0.0;  // H(w)
};
HornValues HornOverlap(std::span<const HornPart> parts);

// u2 = g1/(2 g2) * (the share in species seen once elsewhere), g2 := 1 if 0.
double MissedShare(double g1, double g2, double shareSeenOnceElsewhere);

}  // namespace tavo
