#pragma once
// Diversity with uncertainty: Hill numbers of orders 0, 1 and 2 by
// rarefaction and extrapolation, sample coverage, asymptotic estimates and
// the coverage-based comparison, each with bootstrap intervals. Options in,
// an outcome out: a status, the lines tavo's front ends log, the result as
// values and the texts of its three CSV tables, exactly as tavo-cli writes
// them.
//
// The analysis pools the samples of a data set (as abundance or incidence
// data) or takes every sample as an assemblage of its own. The same data,
// options and seed give the same bytes whatever the number of threads.

#include <cstdint>
#include <string>
#include <vector>

#include "core/sample_groups.h"             // SampleGrouping
#include "diversity/coverage_spread.h"      // WithCoverageSpread, for pictures
#include "diversity/diversity_analysis.h"   // DiversityOptions, DiversityResult, OptionsCheck
#include "diversity/per_sample_analysis.h"  // PerSampleDiversity, PerSampleWatch
#include "diversity/sample_estimate.h"      // ComparedEstimate, for pictures
#include "diversity/samples_table.h"        // SamplesCsv
#include "diversity/survey_profile.h"       // DataKind
#include "runs/biom_assemblages.h"          // ReadsSampleBySample
#include "runs/diversity_job.h"             // DiversityTables, WriteDiversityTables
#include "tavo/data_set.h"

namespace tavo {

enum class DiversityStatus {
  kOk,
  kBadOptions,  // optionsCheck says which
  kNoCounts,    // a vector file: relative abundances, not counts
  kNoIndividuals,
  kTooFewIndividuals,  // abundance data with n < 2
  kTooFewSamples,      // incidence data with T < 2
  kNoUsableSample,     // per sample: none has 2 or more individuals
  kNotEnoughMemory,
  kUnreadableInput,  // per sample from a file: it could not be read (messages say why)
};

struct DiversityOutcome {
  DiversityStatus status = DiversityStatus::kOk;
  OptionsCheck optionsCheck = OptionsCheck::kOk;
  // What tavo logs before the analysis: the reason it could not be done,
  // one line each.
  std::vector<std::string> messages;
  DiversityResult result;  // the rest is set only with kOk
  DiversityTables tables;
  std::string summary;  // the readable summary tavo logs, a line each
};

struct PerSampleOutcome {
  DiversityStatus status = DiversityStatus::kOk;
  OptionsCheck optionsCheck = OptionsCheck::kOk;
  // Also with kOk: the samples left out for having fewer than 2
  // individuals, one line each.
  std::vector<std::string> messages;
  PerSampleDiversity result;
  DiversityTables tables;  // with the first column "assemblage"
  std::string summary;
};

// The samples of data pooled as kind; the bootstrap replicates come from a
// generator seeded with seed. watch follows the replicates and may stop the
// work between them: result.stopped, and no tables.
DiversityOutcome PooledDiversity(const DataSet& data, DataKind kind,
                                 const DiversityOptions& options, std::uint32_t seed,
                                 const DiversityWatch& watch = {});

// Every sample of data as abundance data of its own; with commonCoverage
// every sample is also evaluated at the least of their coverages at twice
// their size. watch follows the samples and may stop the work between them.
PerSampleOutcome PerSampleDiversityOf(const DataSet& data, const DiversityOptions& options,
                                      bool commonCoverage, std::uint32_t seed,
                                      const PerSampleWatch& watch = {});

// Each group of grouping one assemblage of kind: abundance data pools the
// counts of its samples, incidence data takes them as sampling units. A
// group gives what a table of its samples alone gives with the same seed;
// groups too small to analyse are named in messages and left out. With
// commonCoverage every group is also evaluated at the least of their
// coverages at twice their size. The tables' "assemblage" column holds the
// group's value. watch follows the groups and may stop the work between
// the replicates of a group: result.stopped, and no tables.
PerSampleOutcome GroupDiversityOf(const DataSet& data, const SampleGrouping& grouping,
                                  DataKind kind, const DiversityOptions& options,
                                  bool commonCoverage, std::uint32_t seed,
                                  const PerSampleWatch& watch = {});

// As PerSampleDiversityOf, for a BIOM 2.1 file or .qza artifact at path
// read one sample at a time (runs/biom_assemblages.h): memory grows with
// the largest sample, not with the table. The messages hold the reading's
// progress lines, or why the file was refused (kUnreadableInput). Other
// tables are read whole: load them and call PerSampleDiversityOf.
// ReadsSampleBySample(path) tells which files these are.
PerSampleOutcome PerSampleDiversityOfBiom(const std::string& path, const DiversityOptions& options,
                                          bool commonCoverage, std::uint32_t seed,
                                          const PerSampleWatch& watch = {});

// A per-sample job whose tables went to disk as its samples finished
// (WritePerSampleDiversity): no result and no tables are held, only what
// tavo logs of it.
struct PerSampleFilesOutcome {
  DiversityStatus status = DiversityStatus::kOk;
  OptionsCheck optionsCheck = OptionsCheck::kOk;
  std::vector<std::string> messages;  // as PerSampleOutcome's
  std::string summary;
  // With kOk: whether every table reached its file, and, when one did not,
  // what tavo logs after the summary, a line each. A stopped job writes no
  // file and says nothing.
  bool written = false;
  std::vector<std::string> writeMessages;
};

// As PerSampleDiversityOf (of data) and PerSampleDiversityOfBiom (of the
// file at path), with the tables written under the base name name as the
// samples finish, in table order, instead of held: memory holds the
// samples' profiles and the few analyses in flight, not every sample's
// results. The files are the bytes WriteDiversityTables writes of the held
// result and replace earlier ones only once every sample is written.
PerSampleFilesOutcome WritePerSampleDiversity(const DataSet& data, const DiversityOptions& options,
                                              bool commonCoverage, std::uint32_t seed,
                                              const std::string& name,
                                              const PerSampleWatch& watch = {});
PerSampleFilesOutcome WritePerSampleDiversityOfBiom(const std::string& path,
                                                    const DiversityOptions& options,
                                                    bool commonCoverage, std::uint32_t seed,
                                                    const std::string& name,
                                                    const PerSampleWatch& watch = {});

}  // namespace tavo
