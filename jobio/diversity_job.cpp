/*
 * Carries a diversity analysis from loaded data to its report. One path serves a whole survey and
 * one serves each sample alone, with the same steps: build the profile or assemblages, check that
 * the analysis fits in memory, then, once it has run elsewhere, log its summary and write its
 * tables. Both paths meet in WriteDiversityTables, where an empty table text means that there is
 * no such file. Refusals are logged here and returned as false or an empty optional.
 */
#include "jobio/diversity_job.h"

#include <algorithm>

#include "core/report_file.h"
#include "diversity/analysis_footprint.h"
#include "diversity/diversity_report.h"
#include "diversity/per_sample_report.h"

namespace tavo {

// The texts are string literals, so the pointer stays valid for the whole run and the caller frees
// nothing.
const char* ProfileMessage(ProfileCheck check) {
  switch (check) {
    case ProfileCheck::kVectorInput:
      return "Error: diversity needs counts; a vector file (.vec) holds relative abundances.\n";
    case ProfileCheck::kNoIndividuals:
      return "Error: the data set holds no individuals.\n";
    case ProfileCheck::kTooFewIndividuals:
      return "Error: abundance data need at least 2 individuals.\n";
    case ProfileCheck::kTooFewSamples:
      return "Error: incidence data need at least 2 samples.\n";
    default:
      return "";
  }
}

namespace {

// The result is false in every case, so that a caller can write "fits || NotEnoughMemory(log)":
// the message appears only when the check fails, and the expression keeps the check's answer.
bool NotEnoughMemory(MessageLog& log) {
  LogPrintf(log, "Error: Not enough memory for the diversity analysis.\n");
  LogPrintf(log, "..Reduce the bootstrap replicates, the knots or the sizes.\n");
  return false;
}

}  // namespace

std::optional<SurveyProfile> DiversityProfileOf(const DataSet& g, DataKind kind, MessageLog& log) {
  SurveyProfile profile;
  const ProfileCheck check = ProfileFromDataSet(g, kind, profile);
  if (check == ProfileCheck::kOk) return profile;
  LogPrintf(log, "%s", ProfileMessage(check));
  return std::nullopt;
}

bool DiversityFitsInMemory(const SurveyProfile& profile, const DiversityOptions& options,
                           MessageLog& log) {
  return AnalysisFitsInMemory(profile, options) || NotEnoughMemory(log);
}

bool PerSampleDiversityFitsInMemory(const std::vector<SampleAssemblage>& assemblages,
                                    const DiversityOptions& options, bool commonCoverage,
                                    MessageLog& log) {
  return PerSampleAnalysisFitsInMemory(assemblages, options, commonCoverage) ||
         NotEnoughMemory(log);
}

// The conditions here must stay those of WriteDiversityTables, or the names listed and the files
// written part ways. For the name "run" and tables without coverage or samples, the list is
// run_curves.csv and run_asymptotic.csv.
std::vector<std::string> TableFileNames(const DiversityTables& tables, const std::string& name) {
  std::vector<std::string> names{name + "_curves.csv", name + "_asymptotic.csv"};
  if (!tables.coverage.empty()) names.push_back(name + "_coverage.csv");
  if (!tables.samples.empty()) names.push_back(name + "_samples.csv");
  return names;
}

// Every table is tried, so that each one that could not be written is
// named and none is left silently from an earlier analysis beside the new
// ones.
bool WriteDiversityTables(const DiversityTables& tables, const std::string& name, MessageLog& log) {
  // Each outcome is kept in its own variable because joining the calls with && would stop at the
  // first failure.
  const bool curvesWritten = ReplaceFileContents(name + "_curves.csv", tables.curves, log);
  const bool asymptoticWritten =
      ReplaceFileContents(name + "_asymptotic.csv", tables.asymptotic, log);
  // An empty text counts as written, so a job without coverage levels does not fail for lack of
  // this table.
  const bool coverageWritten =
      tables.coverage.empty() || ReplaceFileContents(name + "_coverage.csv", tables.coverage, log);
  const bool samplesWritten =
      tables.samples.empty() || ReplaceFileContents(name + "_samples.csv", tables.samples, log);
  return curvesWritten && asymptoticWritten && coverageWritten && samplesWritten;
}

DiversityTables TablesOf(const DiversityResult& r) {
  return {CurvesCsv(r), AsymptoticCsv(r), r.coverageBased.empty() ? "" : CoverageCsv(r), ""};
}

DiversityTables TablesOf(const PerSampleDiversity& r) {
  // Needs at least one sample, since front() of an empty vector is undefined; ShardTables tests
  // for that before it calls here. The first sample decides for the whole table whether there is a
  // coverage part.
  const bool coverage = !r.samples.front().result.coverageBased.empty();
  return {PerSampleCurvesCsv(r), PerSampleAsymptoticCsv(r), coverage ? PerSampleCoverageCsv(r) : "",
          ""};
}

// The summary is logged before the tables are written, so it is there even when a write fails.
bool ReportDiversity(const DiversityResult& r, const std::string& name, MessageLog& log) {
  log.Append(DiversitySummary(r));
  return WriteDiversityTables(TablesOf(r), name, log);
}

std::optional<std::vector<SampleAssemblage>> SampleAssemblagesOf(const DataSet& g,
                                                                 MessageLog& log) {
  if (g.IsVectorInput) {
    LogPrintf(log, "%s", ProfileMessage(ProfileCheck::kVectorInput));
    return std::nullopt;
  }
  SampleAssemblages split = SplitIntoAssemblages(g);
  for (const SampleAssemblage& a : split.tooSmall)
    LogPrintf(log, "Sample %s has fewer than 2 individuals; skipped.\n", a.label.c_str());
  if (split.usable.empty()) {
    LogPrintf(log, "Error: no sample has 2 or more individuals.\n");
    return std::nullopt;
  }
  // The move is spelled out because a member of a local object is not moved by a plain return;
  // without it every profile would be copied.
  return std::move(split.usable);
}

bool ReportPerSampleDiversity(const PerSampleDiversity& r, const std::string& name,
                              MessageLog& log) {
  log.Append(PerSampleSummary(r));
  return WriteDiversityTables(TablesOf(r), name, log);
}

}  // namespace tavo
