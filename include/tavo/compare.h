#pragma once
// Comparing assemblages: the species they share and how alike they are,
// allowing for the species the samples missed. Every pair of assemblages
// gets the two-assemblage measures (shared species with an analytic
// interval; Sørensen, Jaccard, Chao's abundance-based Jaccard and Sørensen,
// Horn, Morisita-Horn, regional overlap, Bray-Curtis), and three or more
// also the measures of all together, each observed and estimated with a
// bootstrap SE and interval. An outcome carries the result as values, the
// texts of NAME_beta.csv and the summary tavo logs; WriteCompareFiles adds
// the distance matrices.
//
// The assemblages are a list of named count vectors over one species list.
// A data set gives one per sample, or one per group of samples (abundance:
// their counts pooled; incidence: the group's samples are its sampling
// units). The same data, options and seed give the same bytes whatever the
// number of threads.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "compare/assemblage.h"  // Assemblage, AssemblageSet
#include "compare/beta_files.h"  // BetaFiles
#include "compare/comparison.h"  // CompareResult, MeasureRow
#include "compare/measure.h"     // Measure, MeasureSet
#include "core/message_log.h"
#include "core/sample_groups.h"  // SampleGroup, SampleGrouping
#include "tavo/data_set.h"

namespace tavo {

// The groups are those of a metadata column (tavo/metadata.h), or:
// every sample alone, named as the data set names it, else by its number
// from 1.
std::vector<SampleGroup> EachSampleAlone(const DataSet& data);

// The assemblages of the groups, in their order, named by their values.
AssemblageSet AssemblagesOf(const DataSet& data, DataKind kind,
                            const std::vector<SampleGroup>& groups);

// Above this many assemblages the bootstrap is off unless asked for, and
// the tidy table holds the asked measures only.
inline constexpr std::size_t kManyAssemblages = 100;

struct CompareRequest {
  // The measures whose distance matrices are wanted; the tidy table holds
  // every measure, or above kManyAssemblages these only.
  MeasureSet asked = MeasureSet().set(Index(Measure::kMorisitaHorn));
  std::optional<int> replicates;  // nothing: 200, or 0 above kManyAssemblages
  double level = 0.95;
  std::int32_t threads = 0;  // 0: every available core
};

enum class CompareStatus {
  kOk,
  kBadOptions,  // the messages say which
  kNoCounts,    // a vector file: relative abundances, not counts
  kOneAssemblage,
  kEmptyAssemblage,
  kTooFewIndividuals,
  kTooFewUnits,
};

struct CompareOutcome {
  CompareStatus status = CompareStatus::kOk;
  // Why it could not be done, or with kOk what the log should say first
  // (the bootstrap turned off for many assemblages).
  std::vector<std::string> messages;
  CompareResult result;
  MeasureSet asked;
  std::string table;    // NAME_beta.csv
  std::string summary;  // the readable summary tavo logs, a line each
};

CompareOutcome CompareAssemblageSet(const AssemblageSet& set, const CompareRequest& request,
                                    std::uint32_t seed);

// A data set as a vector file has no counts to compare.
CompareOutcome CompareSamples(const DataSet& data, DataKind kind,
                              const std::vector<SampleGroup>& groups, const CompareRequest& request,
                              std::uint32_t seed);

// NAME_beta.csv and NAME_MEASURE.dist.tsv for each asked similarity (of
// the observed values with observed), each written whole or not at all;
// the log says what failed and which matrices hold undefined distances.
BetaFiles WriteCompareFiles(const CompareOutcome& outcome, const std::string& name, bool observed,
                            MessageLog& log);

}  // namespace tavo
