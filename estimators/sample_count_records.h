#pragma once
// What the estimators compute at one sample count of one run: the counts of
// the pool, the per-run estimators, and the fits to the mean curve. The run
// loop one floor up collects them into its tables. The slot names are the
// column names of the .out file.

#include <array>
#include <memory_resource>
#include <vector>

namespace tavo {

// Data-side counts of the pool after q + 1 samples.
struct CountRecord {
  double Sobs = 0.0;
  double Sqd = 0.0;
  double Inds = 0.0;
  // The run loop's tables keep these in memory of their own.
  std::pmr::vector<double> Ubiq;  // UbiqClasses entries: species by incidence
  std::pmr::vector<double> Freq;  // FreqClasses entries: species by abundance
};

// Per-run estimators, slots in the order the tables and files use.
struct EstimateRecord {
  double LN_log2sd = 0.0;
  double LN_log2mn = 0.0;
  double FAlpha = 0.0;
  double Chao1 = 0.0;
  double Chao2 = 0.0;
  double ACE = 0.0;
  double ICE = 0.0;
  double BO = 0.0;
  double Jack1 = 0.0;
  double Jack2 = 0.0;
  double Jack3 = 0.0;
  double Jack4 = 0.0;
  double Jack5 = 0.0;
  double Order = 0.0;
  double Boot = 0.0;
  double LN = 0.0;
};

// Extrapolating fits to the mean accumulation curve.
struct FitRecord {
  double F3m_P = 0.0;
  double F3m_q = 0.0;
  double F5m_P = 0.0;
  double F5m_q = 0.0;
  double F6m_P = 0.0;
  double F6m_q = 0.0;
  double F6m_a = 0.0;
  double MMm = 0.0;
  double MMm_B = 0.0;
  double MMFm = 0.0;
  double MMFm_B = 0.0;
};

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
