#pragma once
// The estimators whose accuracy against the true species count zeta is
// judged (deviation, percent deviation, percent of runs over zeta and
// closeness to the end of the curve), in the order the reports list them,
// with the names the reports give them.

#include <array>

#include "runs/result_records.h"

namespace tavo {

inline constexpr std::array<Slot<EstimateRecord>, 12> kAccuracySlots{{
    {"Boot", &EstimateRecord::Boot},
    {"BO", &EstimateRecord::BO},
    {"Chao1", &EstimateRecord::Chao1},
    {"Chao2", &EstimateRecord::Chao2},
    {"ACE", &EstimateRecord::ACE},
    {"ICE", &EstimateRecord::ICE},
    {"JK1", &EstimateRecord::Jack1},
    {"JK2", &EstimateRecord::Jack2},
    {"JK3", &EstimateRecord::Jack3},
    {"JK4", &EstimateRecord::Jack4},
    {"JK5", &EstimateRecord::Jack5},
    {"LN", &EstimateRecord::LN},
}};

// The fits' estimates of richness: the first parameter of each fit.
inline constexpr std::array<Slot<FitRecord>, 5> kFitAccuracySlots{{
    {"F3m", &FitRecord::F3m_P},
    {"F5m", &FitRecord::F5m_P},
    {"F6m", &FitRecord::F6m_P},
    {"MMm", &FitRecord::MMm},
    {"MMFm", &FitRecord::MMFm},
}};

}  // namespace tavo
