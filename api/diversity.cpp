#include "tavo/diversity.h"

#include "core/message_log.h"
#include "diversity/analysis_footprint.h"
#include "diversity/diversity_report.h"
#include "diversity/group_diversity.h"
#include "diversity/per_sample_report.h"
#include "random/random_generator.h"
#include "runs/biom_assemblages.h"
#include "runs/diversity_job.h"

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
  if (const OptionsCheck check = CheckOptions(options); check != OptionsCheck::kOk)
    return Refused<DiversityOutcome>(DiversityStatus::kBadOptions, log, check);
  SurveyProfile profile;
  if (const ProfileCheck check = ProfileFromDataSet(data, kind, profile);
      check != ProfileCheck::kOk) {
    LogPrintf(log, "%s", ProfileMessage(check));
    return Refused<DiversityOutcome>(StatusOf(check), log);
  }
  if (!DiversityFitsInMemory(profile, options, log))
    return Refused<DiversityOutcome>(DiversityStatus::kNotEnoughMemory, log);
  RandomGenerator rng;
  rng.SeedGenerator(seed);
  DiversityOutcome done;
  done.result = AnalyseDiversity(profile, options, rng, watch);
  const DiversityResult& r = done.result;
  if (r.stopped) return done;
  done.tables = TablesOf(r);
  done.summary = DiversitySummary(r);
  return done;
}

namespace {

// The analysis of assemblages read by `read`, which logs into the log it is
// handed; refused is the status when it reads none.
template <class Read>
PerSampleOutcome AnalyseEachSample(Read&& read, DiversityStatus refused,
                                   const DiversityOptions& options, bool commonCoverage,
                                   std::uint32_t seed, const PerSampleWatch& watch) {
  MessageLog log;
  if (const OptionsCheck check = CheckOptions(options); check != OptionsCheck::kOk)
    return Refused<PerSampleOutcome>(DiversityStatus::kBadOptions, log, check);
  const std::optional<std::vector<SampleAssemblage>> assemblages = read(log);
  if (!assemblages) return Refused<PerSampleOutcome>(refused, log);
  if (!PerSampleDiversityFitsInMemory(*assemblages, options, commonCoverage, log))
    return Refused<PerSampleOutcome>(DiversityStatus::kNotEnoughMemory, log);
  PerSampleOutcome done;
  done.messages = log.Lines();
  done.result = AnalysePerSample(*assemblages, options, commonCoverage, seed, watch);
  const PerSampleDiversity& r = done.result;
  done.tables = TablesOf(r);
  done.summary = PerSampleSummary(r);
  return done;
}

}  // namespace

PerSampleOutcome PerSampleDiversityOf(const DataSet& data, const DiversityOptions& options,
                                      bool commonCoverage, std::uint32_t seed,
                                      const PerSampleWatch& watch) {
  return AnalyseEachSample(
      [&](MessageLog& log) { return SampleAssemblagesOf(data, log); },
      data.IsVectorInput ? DiversityStatus::kNoCounts : DiversityStatus::kNoUsableSample, options,
      commonCoverage, seed, watch);
}

PerSampleOutcome PerSampleDiversityOfBiom(const std::string& path, const DiversityOptions& options,
                                          bool commonCoverage, std::uint32_t seed,
                                          const PerSampleWatch& watch) {
  return AnalyseEachSample([&](MessageLog& log) { return BiomAssemblagesOf(path, log); },
                           DiversityStatus::kUnreadableInput, options, commonCoverage, seed, watch);
}

PerSampleOutcome GroupDiversityOf(const DataSet& data, const SampleGrouping& grouping,
                                  DataKind kind, const DiversityOptions& options,
                                  bool commonCoverage, std::uint32_t seed) {
  MessageLog log;
  if (const OptionsCheck check = CheckOptions(options); check != OptionsCheck::kOk)
    return Refused<PerSampleOutcome>(DiversityStatus::kBadOptions, log, check);
  if (data.IsVectorInput) {
    LogPrintf(log, "%s", ProfileMessage(ProfileCheck::kVectorInput));
    return Refused<PerSampleOutcome>(DiversityStatus::kNoCounts, log);
  }
  const SampleAssemblages split = GroupAssemblages(data, grouping, kind);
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
  done.messages = log.Lines();
  done.result = AnalyseGroups(split.usable, options, commonCoverage, seed);
  done.tables = TablesOf(done.result);
  done.summary = GroupSummary(done.result, kind, grouping.column);
  return done;
}

}  // namespace tavo
