#pragma once
// Comparing assemblages: the species they share and how alike they are,
// allowing for the species the samples missed. Every pair of assemblages
// gets the two-assemblage measures (shared species with an analytic
// interval; Sørensen, Jaccard, Chao's abundance-based Jaccard and Sørensen,
// Horn, Morisita-Horn, regional overlap, Bray-Curtis), and three or more
// also the measures of all together, each observed and estimated with a
// bootstrap SE and interval (tavo/measures.h names them).
//
// One call, the shape of every job (tavo/job.h): CompareOptions + JobInput
// (a data set, or a table file read whole; its samples, a selection of
// them, or the groups of a metadata column are the assemblages) +
// CompareOutput (values, or also NAME_beta.csv and a
// NAME_MEASURE.dist.tsv per asked similarity) + Observer -> CompareOutcome.
// The observer hears the blocks of work done (WorkUnit::kPairBlock: rows of
// pairs of the bootstrap, tiles of pairs, replicates of all together) and
// may stop the comparison between them: then kStopped, and no file written.
// The same data, options and seed give the same bytes whatever the number
// of threads, and whether an observer listens or not.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tavo/compare_result.h"
#include "tavo/data_set.h"
#include "tavo/diversity_options.h"  // DataKind
#include "tavo/job.h"
#include "tavo/measures.h"
#include "tavo/observer.h"
#include "tavo/sample_grouping.h"

namespace tavo {

// Above this many assemblages the bootstrap is off unless asked for, and
// the tidy table holds the asked measures only.
inline constexpr std::size_t kManyAssemblages = 100;

struct CompareOptions {
  // Abundance: a group's counts pooled; incidence: its samples are its
  // sampling units.
  DataKind data = DataKind::kAbundance;
  // The assemblages, each a group of the data set's samples
  // (tavo/metadata.h groups them by a column); none: every sample alone.
  std::vector<SampleGroup> groups;
  // The measures whose distance matrices are wanted; the tidy table holds
  // every measure, or above kManyAssemblages these only.
  MeasureSet asked = MeasureSet().set(Index(Measure::kMorisitaHorn));
  std::optional<int> replicates;  // nothing: 200, or 0 above kManyAssemblages
  double level = 0.95;
  std::uint32_t seed = 0;
  std::int32_t threads = 0;  // 0: every available core
};

// Where the reports go: values only, or also the files under a base name.
struct CompareOutput {
  std::string name;       // empty: no file
  bool observed = false;  // the matrices of the observed values, not the estimates
};

inline CompareOutput CompareValues() { return {}; }
inline CompareOutput CompareFiles(std::string name, bool observed = false) {
  return {std::move(name), observed};
}

enum class CompareStatus {
  kOk,          // a file not written is named in files.notWritten
  kBadOptions,  // the problems say which
  kNoCounts,    // a vector file: relative abundances, not counts
  kOneAssemblage,
  kEmptyAssemblage,
  kTooFewIndividuals,
  kTooFewUnits,
  kUnreadableInput,  // the input's file could not be read (the messages say why)
  kStopped,          // by the observer: no values, no file written
};

struct CompareOutcome {
  CompareStatus status = CompareStatus::kOk;
  // With kBadOptions: the option at fault ("measures", "replicates",
  // "level", "threads", "samples"), its value and the words the log shows.
  std::vector<Problem> problems;
  // The lines logged, in order: those of reading the input's file, the
  // refusal, or with kOk the note on the bootstrap turned off for many
  // assemblages, the summary, and what the writing of the files had to say.
  std::vector<std::string> messages;
  JobFiles files;  // in the order written: the table, then the matrices
  CompareResult result;
  MeasureSet asked;
  std::string table;    // NAME_beta.csv
  std::string summary;  // the readable summary tavo logs, a line each
};

CompareOutcome Compare(const CompareOptions& options, const JobInput& input,
                       const CompareOutput& output = {}, const Observer& observer = {});

}  // namespace tavo
