#pragma once
// Diversity with uncertainty: Hill numbers of orders 0, 1 and 2 by
// rarefaction and extrapolation, sample coverage, asymptotic estimates and
// the coverage-based comparison, each with bootstrap intervals. One job,
// one entry point, in the shape every job of the API has (tavo/job.h):
//
//   Diversity(DiversityOptions, JobInput, DiversityOutput, Observer)
//     -> DiversityOutcome
//
// The options (tavo/diversity_options.h) say which assemblages: the samples
// pooled (as abundance or incidence data), every sample alone, or each
// group of a SampleGrouping; and whether they are compared at a common
// coverage. The input is a data set in memory, or a table file; a BIOM 2.1
// file or .qza artifact analysed sample by sample is read one sample at a
// time, so that memory grows with the largest sample, not with the table.
// A selection of samples, or a common coverage given, makes the job a
// shard of a per-sample job (tavo/shards.h). The output holds the values
// (tavo/diversity_result.h) and the texts of the CSV tables exactly as
// tavo-cli writes them, and/or writes those files under a base name; the
// tables of every sample alone are streamed to their files as the samples
// finish when no value is asked for.
//
// The same data, options and seed give the same bytes whatever the number
// of threads.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "tavo/data_set.h"
#include "tavo/diversity_options.h"
#include "tavo/diversity_result.h"
#include "tavo/job.h"
#include "tavo/observer.h"

namespace tavo {

enum class DiversityStatus {
  kOk,
  kBadOptions,  // problems say which
  kNoCounts,    // a vector file: relative abundances, not counts
  kNoIndividuals,
  kTooFewIndividuals,  // abundance data with n < 2
  kTooFewSamples,      // incidence data with T < 2
  kNoUsableSample,     // every sample, or groups: none can be analysed
  kNotEnoughMemory,
  kUnreadableInput,  // a table file that could not be read, or a selection refused
  kStopped,          // the observer asked; nothing was written
};

// Where the outcome goes: its values, and/or the files under a base name
// (NAME_curves.csv, NAME_asymptotic.csv, NAME_coverage.csv with coverage
// levels, NAME_samples.csv with a table of samples, NAME_shard.txt for a
// shard). A file replaces an earlier one only once it is whole.
struct DiversityOutput {
  bool values = true;  // false: only files; every sample alone is then streamed
  std::string files;   // base name; empty: no file
};

inline DiversityOutput ValuesOnly() { return {true, {}}; }
inline DiversityOutput FilesUnder(std::string name, bool values = false) {
  return {values, std::move(name)};
}

struct DiversityOutcome {
  DiversityStatus status = DiversityStatus::kOk;
  std::vector<Problem> problems;  // with kBadOptions
  // The job's log, a line each, as tavo-cli prints it: what was read, the
  // reason of a refusal, the assemblages left out, the summary and the
  // files that could not be written.
  std::vector<std::string> messages;
  // Those lines of messages that come before the summary.
  std::vector<std::string> notes;
  JobFiles files;
  std::string summary;  // the readable summary, a line each

  // The values, with kOk and output.values. Pooled: result holds the
  // tables' sizes and, when a picture is asked for, picture the analysis it
  // draws (more sizes against coverage). Every sample alone and groups:
  // assemblages, a result each.
  DiversityResult result;
  DiversityResult picture;
  PerSampleDiversity assemblages;
  DiversityTables tables;  // with the first column "assemblage" but pooled
  std::string manifest;    // a shard's NAME_shard.txt

  // CommonCoverageUse::kOnly: the level, the sample that sets it, and the
  // samples of the table.
  CommonCoverage common;
  std::int32_t tableSamples = 0;
};

// The diversity job. observer hears the replicates done (pooled), the
// samples done (every sample) or the groups done, first with none done
// once the input was read and accepted, and may stop the work between
// replicates (pooled, groups) and between samples: kStopped, no tables
// and no files.
DiversityOutcome Diversity(const DiversityOptions& options, const JobInput& input,
                           const DiversityOutput& output, const Observer& observer = {});

// Whether Diversity reads the table file at path itself, one sample at a
// time, for these options (a BIOM 2.1 file or artifact, every sample
// alone, no table of samples, no picture). Other tables are read whole: a
// caller with its own way of reading a table loads it and hands over the
// data set.
bool ReadsSampleBySample(const DiversityOptions& options, const std::string& path);

// The tables of analyses of several assemblages, as a job of every sample
// alone writes them: the first column "assemblage" holds each label.
DiversityTables TablesOfAssemblages(const PerSampleDiversity& assemblages);

// tavo's words for the rule options break, in the names of the front end
// options.names says (the same as Diversity's problem); empty for kOk.
std::string OptionsRefusal(OptionsCheck check, SettingNames names);

}  // namespace tavo
