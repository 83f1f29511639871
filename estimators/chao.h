#pragma once
// Chao's richness estimators (Chao 1984, 1987): the observed count plus the
// squared rare class over twice the next class.

#include "estimators/sample_count_records.h"

namespace tavo {

// Abundance-based: S + F1^2 / (2 F2); S itself without doubletons.
void Chao1(const CountRecord& counts, EstimateRecord& estimate);

// Incidence-based: S + Q1^2 / (2 Q2); S itself without duplicates.
void Chao2(const CountRecord& counts, EstimateRecord& estimate);

}  // namespace tavo
