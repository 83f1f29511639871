#pragma once
// The values an accumulation job (tavo/run.h) hands back, as plain records:
// per output file its reports (the ".out" and ".sum" texts and the tables
// they print), the statistics over the runs those reports were made from,
// the records those statistics hold at every sample count (the counts of
// the pool, the richness estimators, the fits to the mean curve), and the
// table the last shuffle of individuals made, with its report.
//
// Nothing here computes: the job fills these values and a front end shows,
// plots or writes them. The names of the record slots are the column names
// of the ".out" file, and every value that is not finite stays what it is
// (the ".out" file prints it as -1, the ".sum" file as nothing or NA).

#include <cstdint>
#include <memory_resource>
#include <string>
#include <vector>

#include "tavo/data_set.h"  // Table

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

// Statistics over runs, every member indexed by q (q + 1 samples pooled)
// unless noted.
struct RunStatistics {
  std::vector<CountRecord> CountMean;
  std::vector<CountRecord> CountVar;
  std::vector<EstimateRecord> Mean;
  std::vector<EstimateRecord> Var;
  std::vector<EstimateRecord> Dev;
  std::vector<EstimateRecord> PDev;
  std::vector<EstimateRecord> POver;
  std::vector<FitRecord> Fit;
  std::vector<FitRecord> FitDev;
  std::vector<FitRecord> FitPDev;
  EstimateRecord QPClose;  // one record
  FitRecord FitQPClose;    // one record
};

// The table of the ".out" report as values: the names of its columns and,
// per sample count, the row under them. A value that is not finite stays
// what it is here; the report prints it as -1.
struct CurveTable {
  std::vector<std::string> columns;
  std::vector<std::vector<double>> rows;  // rows[q][c], q + 1 samples pooled
};

// A row of the ".sum" file as values. The observed species have only a mean
// and a variance; a fit, made once on the mean curve, has no variance and no
// share of runs over zeta. The file prints nothing, or NA, for those, and
// here they are NaN.
struct SummaryRow {
  enum class Kind { kObserved, kEstimator, kFit };
  Kind kind = Kind::kEstimator;
  std::string name;  // "Sobs", "Boot", "JK1", "MMm"...
  double mean = 0.0;
  double variance = 0.0;
  double deviation = 0.0;
  double percentDeviation = 0.0;
  double percentOver = 0.0;  // of the runs, over zeta
  double closeness = 0.0;    // QPClose
};

// The reports of one output file's batch of runs: the ".out" and ".sum"
// texts, byte for byte what tavo-cli writes, and their tables.
struct BatchReport {
  std::int32_t file = 0;  // the output file's number f
  std::string outName;    // OutputName<f>.out
  std::string outText;
  std::string sumName;  // OutputName<f>.sum; both empty without SummaryFile
  std::string sumText;
  CurveTable curve;                 // the table of outText
  std::vector<SummaryRow> summary;  // the rows of the summary, also without its file
};

// What a shuffle of individuals has to tell, as values: the run loop words
// it. A shuffle of many individuals reports its progress as it went (the
// individuals left in the pool every 1,000 removals), so that a long one
// shows it is alive.
struct ShuffleReport {
  // A pick that found no species, among the entries of the countdown.
  static constexpr std::int32_t kPickedNothing = -1;
  static constexpr std::int32_t kCountdownStep = 1000;

  // In the order they happened: the individuals left in the pool after
  // every kCountdownStep-th removal, and kPickedNothing for each pick that
  // found no species.
  std::vector<std::int32_t> countdown;
  bool emptyPool = false;         // nothing to draw from: the samples are left empty
  bool sampleTooLarge = false;    // one per species: a sample kept fewer than its size
  bool speciesCrowded = false;    // one per sample: a species kept fewer than its total
  std::int32_t mostAbundant = 0;  // individuals of the commonest species placed

  bool operator==(const ShuffleReport&) const = default;
};

// What a shuffle makes: the table, the figures recomputed from it, and the
// report of how it went.
struct ShuffledTable {
  Table matrix;                     // QdMax rows of SpMax cells
  std::vector<std::int32_t> sizes;  // individuals of each filled row
  std::vector<double> relAbund;     // each species' share of totalInds
  std::int32_t totalInds = 0;
  std::int64_t draws = 0;  // the uniforms the shuffle drew from its generator
  ShuffleReport report;
};

}  // namespace tavo
