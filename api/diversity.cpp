/*
 * Runs diversity analyses on pooled data, on single samples and on groups of samples. Each run
 * checks the options, obtains its counts, checks that the work fits in memory and only then
 * analyses; a stage that fails ends the run through Refused, with a status and the lines logged so
 * far. The per-sample functions pass a reader into AnalyseWhatIsRead, so a data set and a BIOM
 * file share one path. Their Write forms hand over each sample's rows as it is finished, while the
 * other forms return the results and tables as values.
 */
#include "tavo/diversity.h"

#include "core/message_log.h"
#include "diversity/analysis_footprint.h"
#include "diversity/diversity_report.h"
#include "diversity/group_diversity.h"
#include "diversity/per_sample_report.h"
#include "random/random_generator.h"
#include "runs/biom_assemblages.h"
#include "runs/diversity_job.h"
#include "runs/per_sample_files.h"

namespace tavo {
namespace {

DiversityStatus StatusOf(ProfileCheck check) {
  switch (check) {
    case ProfileCheck::kOk:
      return DiversityStatus::kOk;
    case ProfileCheck::kVectorInput:
      return DiversityStatus::kNoCounts;
    case ProfileCheck::kNoIndividuals:
      return DiversityStatus::kNoIndividuals;
    case ProfileCheck::kTooFewIndividuals:
      return DiversityStatus::kTooFewIndividuals;
    case ProfileCheck::kTooFewSamples:
      return DiversityStatus::kTooFewSamples;
  }
  // Only a value that is not listed above gets here; it must not pass for kOk, so it is reported
  // as a refusal.
  return DiversityStatus::kNoIndividuals;
}

// Status, check and messages of an outcome that stops before the analysis.
template <class Outcome>
Outcome Refused(DiversityStatus status, const MessageLog& log,
                OptionsCheck check = OptionsCheck::kOk) {
  Outcome refused;
  refused.status = status;
  refused.optionsCheck = check;
  refused.messages = log.Lines();
  return refused;
}

}  // namespace

DiversityOutcome PooledDiversity(const DataSet& data, DataKind kind,
                                 const DiversityOptions& options, std::uint32_t seed,
                                 const DiversityWatch& watch) {
  MessageLog log;
  // Options are checked before the data, so bad options are reported even when the data are
  // unusable too. The log is still empty at this point: optionsCheck, not messages, says what is
  // wrong.
  if (const OptionsCheck check = CheckOptions(options); check != OptionsCheck::kOk)
    return Refused<DiversityOutcome>(DiversityStatus::kBadOptions, log, check);
  SurveyProfile profile;
  if (const ProfileCheck check = ProfileFromDataSet(data, kind, profile);
      check != ProfileCheck::kOk) {
    // The message goes through %s so that a percent sign in it would not be read as a format.
    LogPrintf(log, "%s", ProfileMessage(check));
    return Refused<DiversityOutcome>(StatusOf(check), log);
  }
  // The size check depends on the filled profile as well as the options, so it has to follow both
  // checks above.
  if (!DiversityFitsInMemory(profile, options, log))
    return Refused<DiversityOutcome>(DiversityStatus::kNotEnoughMemory, log);
  RandomGenerator rng;
  // The generator lives for this call only and is seeded here, so no random state carries over
  // from one call to the next.
  rng.SeedGenerator(seed);
  DiversityOutcome done;
  done.result = AnalyseDiversity(profile, options, rng, watch);
  const DiversityResult& r = done.result;
  // A stopped run returns without tables or summary, and the status is not changed for it: callers
  // have to look at result.stopped.
  if (r.stopped) return done;
  done.tables = TablesOf(r);
  done.summary = DiversitySummary(r);
  return done;
}

namespace {

// The assemblages read by `read`, which logs into the log it is handed, and
// the analysis of them (analyse(assemblages, log)); refused is the status
// when it reads none.
template <class Outcome, class Read, class Analyse>
Outcome AnalyseWhatIsRead(Read&& read, DiversityStatus refused, const DiversityOptions& options,
                          bool commonCoverage, Analyse&& analyse) {
  // One log runs through reading, the memory check and the analysis step, so lines from a read
  // that succeeded, not just those of a refusal, can reach the outcome.
  MessageLog log;
  // Checked before read is called, so bad options cost no reading of the input.
  if (const OptionsCheck check = CheckOptions(options); check != OptionsCheck::kOk)
    return Refused<Outcome>(DiversityStatus::kBadOptions, log, check);
  const std::optional<std::vector<SampleAssemblage>> assemblages = read(log);
  if (!assemblages) return Refused<Outcome>(refused, log);
  if (!PerSampleDiversityFitsInMemory(*assemblages, options, commonCoverage, log))
    return Refused<Outcome>(DiversityStatus::kNotEnoughMemory, log);
  return analyse(*assemblages, log);
}

template <class Read>
PerSampleOutcome AnalyseEachSample(Read&& read, DiversityStatus refused,
                                   const DiversityOptions& options, bool commonCoverage,
                                   std::uint32_t seed, const PerSampleWatch& watch) {
  const auto analyse = [&](const std::vector<SampleAssemblage>& assemblages,
                           const MessageLog& log) {
    PerSampleOutcome done;
    // The log belongs to AnalyseWhatIsRead and ends with it, so its lines are copied into the
    // outcome here.
    done.messages = log.Lines();
    done.result = AnalysePerSample(assemblages, options, commonCoverage, seed, watch);
    done.tables = TablesOf(done.result);
    done.summary = PerSampleSummary(done.result);
    return done;
  };
  return AnalyseWhatIsRead<PerSampleOutcome>(read, refused, options, commonCoverage, analyse);
}

// As AnalyseEachSample, each sample's rows written under name as it is
// analysed.
template <class Read>
PerSampleFilesOutcome WriteEachSample(Read&& read, DiversityStatus refused,
                                      const DiversityOptions& options, bool commonCoverage,
                                      std::uint32_t seed, const std::string& name,
                                      const PerSampleWatch& watch) {
  const auto analyse = [&](const std::vector<SampleAssemblage>& assemblages,
                           const MessageLog& log) {
    PerSampleFilesOutcome done;
    done.messages = log.Lines();
    // The common level must be known before the first sample is analysed, because rows are written
    // sample by sample and cannot be completed afterwards. It stays empty when it was not asked
    // for or when CommonCoverageOf finds none.
    const std::optional<CommonCoverage> common =
        commonCoverage ? CommonCoverageOf(assemblages) : std::nullopt;
    const std::optional<double> level = common ? std::optional(common->level) : std::nullopt;
    PerSampleTableFiles files(name);
    PerSampleSummaryText summary = SampleSummaryText();
    // Called with one finished sample at a time. The files and the summary both take what they
    // need from it, and this function keeps no list of results.
    const auto write = [&](SampleDiversity&& s) {
      files.Add(s);
      summary.Add(s);
    };
    // A run that ends early returns before Commit and without a summary; of the outcome, only the
    // messages have been filled in.
    if (!AnalyseEachSampleInTurn(assemblages, options, level, seed, write, watch)) return done;
    done.summary = summary.Text(level, common ? common->label : "");
    // Committing gets a log of its own, which keeps lines about writing in writeMessages, apart
    // from those about reading in messages.
    MessageLog written;
    done.written = files.Commit(written);
    done.writeMessages = written.Lines();
    return done;
  };
  return AnalyseWhatIsRead<PerSampleFilesOutcome>(read, refused, options, commonCoverage, analyse);
}

}  // namespace

PerSampleOutcome PerSampleDiversityOf(const DataSet& data, const DiversityOptions& options,
                                      bool commonCoverage, std::uint32_t seed,
                                      const PerSampleWatch& watch) {
  // The reader reports failure only as an empty optional, so the status that goes with it is
  // chosen here: vector input has no counts, while a table of counts without result had no usable
  // sample.
  return AnalyseEachSample(
      [&](MessageLog& log) { return SampleAssemblagesOf(data, log); },
      data.IsVectorInput ? DiversityStatus::kNoCounts : DiversityStatus::kNoUsableSample, options,
      commonCoverage, seed, watch);
}

PerSampleOutcome PerSampleDiversityOfBiom(const std::string& path, const DiversityOptions& options,
                                          bool commonCoverage, std::uint32_t seed,
                                          const PerSampleWatch& watch) {
  // The file is opened by the reader and so only after the options have passed. A read that yields
  // nothing becomes kUnreadableInput, with the details in the messages.
  return AnalyseEachSample([&](MessageLog& log) { return BiomAssemblagesOf(path, log); },
                           DiversityStatus::kUnreadableInput, options, commonCoverage, seed, watch);
}

PerSampleFilesOutcome WritePerSampleDiversity(const DataSet& data, const DiversityOptions& options,
                                              bool commonCoverage, std::uint32_t seed,
                                              const std::string& name,
                                              const PerSampleWatch& watch) {
  // Same reader and same refusal status as PerSampleDiversityOf; only the analysis step differs.
  return WriteEachSample(
      [&](MessageLog& log) { return SampleAssemblagesOf(data, log); },
      data.IsVectorInput ? DiversityStatus::kNoCounts : DiversityStatus::kNoUsableSample, options,
      commonCoverage, seed, name, watch);
}

PerSampleFilesOutcome WritePerSampleDiversityOfBiom(const std::string& path,
                                                    const DiversityOptions& options,
                                                    bool commonCoverage, std::uint32_t seed,
                                                    const std::string& name,
                                                    const PerSampleWatch& watch) {
  // The name is first used inside the analysis step, so input that is refused never gets as far as
  // the table files.
  return WriteEachSample([&](MessageLog& log) { return BiomAssemblagesOf(path, log); },
                         DiversityStatus::kUnreadableInput, options, commonCoverage, seed, name,
                         watch);
}

// Takes the steps of AnalyseWhatIsRead in a body of its own, working from the two lists that
// GroupAssemblages returns, usable and too small, instead of from a reader.
PerSampleOutcome GroupDiversityOf(const DataSet& data, const SampleGrouping& grouping,
                                  DataKind kind, const DiversityOptions& options,
                                  bool commonCoverage, std::uint32_t seed,
                                  const PerSampleWatch& watch) {
  MessageLog log;
  if (const OptionsCheck check = CheckOptions(options); check != OptionsCheck::kOk)
    return Refused<PerSampleOutcome>(DiversityStatus::kBadOptions, log, check);
  if (data.IsVectorInput) {
    LogPrintf(log, "%s", ProfileMessage(ProfileCheck::kVectorInput));
    return Refused<PerSampleOutcome>(DiversityStatus::kNoCounts, log);
  }
  const SampleAssemblages split = GroupAssemblages(data, grouping, kind);
  // An assemblage that is too small does not end the run. If two of five groups are too small, two
  // lines are logged and the other three are analysed; only when none is left is the whole request
  // refused.
  for (const SampleAssemblage& a : split.tooSmall)
    LogPrintf(log, "Assemblage %s has fewer than 2 %s; skipped.\n", a.label.c_str(),
              kind == DataKind::kAbundance ? "individuals" : "samples with species");
  if (split.usable.empty()) {
    LogPrintf(log, "Error: no assemblage can be analysed.\n");
    return Refused<PerSampleOutcome>(DiversityStatus::kNoUsableSample, log);
  }
  if (!PerSampleDiversityFitsInMemory(split.usable, options, commonCoverage, log))
    return Refused<PerSampleOutcome>(DiversityStatus::kNotEnoughMemory, log);
  PerSampleOutcome done;
  // Copied before the test for a stopped run, so the lines about skipped assemblages are kept in
  // that case too.
  done.messages = log.Lines();
  done.result = AnalyseGroups(split.usable, options, commonCoverage, seed, watch);
  if (done.result.stopped) return done;
  done.tables = TablesOf(done.result);
  done.summary = GroupSummary(done.result, kind, grouping.column);
  return done;
}

}  // namespace tavo
