#pragma once
// What the estimators compute at one sample count of one run: the counts of
// the pool, the per-run estimators, and the fits to the mean curve. The run
// loop one floor up collects them into its tables. The records are values
// the accumulation job hands back (tavo/run_results.h); here are their
// slots, by name: the slot names are the column names of the .out file.

#include <array>

#include "tavo/run_results.h"  // CountRecord, EstimateRecord, FitRecord

namespace tavo {

template <class Record>
struct Slot {
  const char* name;
  double Record::*member;
};

inline constexpr std::array<Slot<EstimateRecord>, 16> kEstimateSlots{{
    {"LN_log2sd", &EstimateRecord::LN_log2sd},
    {"LN_log2mn", &EstimateRecord::LN_log2mn},
    {"FAlpha", &EstimateRecord::FAlpha},
    {"Chao1", &EstimateRecord::Chao1},
    {"Chao2", &EstimateRecord::Chao2},
    {"ACE", &EstimateRecord::ACE},
    {"ICE", &EstimateRecord::ICE},
    {"BO", &EstimateRecord::BO},
    {"Jack1", &EstimateRecord::Jack1},
    {"Jack2", &EstimateRecord::Jack2},
    {"Jack3", &EstimateRecord::Jack3},
    {"Jack4", &EstimateRecord::Jack4},
    {"Jack5", &EstimateRecord::Jack5},
    {"Order", &EstimateRecord::Order},
    {"Boot", &EstimateRecord::Boot},
    {"LN", &EstimateRecord::LN},
}};

inline constexpr std::array<Slot<FitRecord>, 11> kFitSlots{{
    {"F3m_P", &FitRecord::F3m_P},
    {"F3m_q", &FitRecord::F3m_q},
    {"F5m_P", &FitRecord::F5m_P},
    {"F5m_q", &FitRecord::F5m_q},
    {"F6m_P", &FitRecord::F6m_P},
    {"F6m_q", &FitRecord::F6m_q},
    {"F6m_a", &FitRecord::F6m_a},
    {"MMm", &FitRecord::MMm},
    {"MMm_B", &FitRecord::MMm_B},
    {"MMFm", &FitRecord::MMFm},
    {"MMFm_B", &FitRecord::MMFm_B},
}};

}  // namespace tavo
