#pragma once
// The steps of a diversity analysis that the API's one diversity call runs
// (api/diversity_steps.cpp): first the data set's profile (or the reason it
// cannot be analysed, in the log), then the analysis itself
// (diversity/diversity_analysis.h, on any thread), then the report: the
// summary in the log and the tables on disk.

#include <optional>
#include <string>
#include <vector>

#include "core/dataset.h"
#include "core/message_log.h"
#include "diversity/diversity_analysis.h"
#include "diversity/per_sample_analysis.h"
#include "diversity/survey_profile.h"
#include "tavo/diversity_result.h"  // DiversityTables

namespace tavo {

// Why a data set cannot be analysed as asked, as the log says it (a line,
// ending in a line feed); empty for kOk.
const char* ProfileMessage(ProfileCheck check);

// The profile of g as kind; none, with the reason in the log, when g holds
// no counts (a vector file) or too few of them.
std::optional<SurveyProfile> DiversityProfileOf(const DataSet& g, DataKind kind, MessageLog& log);

// Whether the analysis of profile with options fits in the machine's memory
// (diversity/analysis_footprint.h); when it does not, the log says so.
bool DiversityFitsInMemory(const SurveyProfile& profile, const DiversityOptions& options,
                           MessageLog& log);

// The tables written to NAME_curves.csv, NAME_asymptotic.csv,
// NAME_coverage.csv and NAME_samples.csv.
DiversityTables TablesOf(const DiversityResult& r);
// With the first column "assemblage".
DiversityTables TablesOf(const PerSampleDiversity& r);

// The files WriteDiversityTables writes of tables under the base name.
std::vector<std::string> TableFileNames(const DiversityTables& tables, const std::string& name);

// Writes the tables under the base name; false, with each file named in the
// log, when a table could not be written.
bool WriteDiversityTables(const DiversityTables& tables, const std::string& name, MessageLog& log);

// The summary, a log line each, then NAME_curves.csv, NAME_asymptotic.csv
// and, with coverage levels, NAME_coverage.csv. False, with each file named
// in the log, when a table could not be written.
bool ReportDiversity(const DiversityResult& r, const std::string& name, MessageLog& log);

// Every sample of g as an assemblage of its own (abundance data). Each
// sample with fewer than 2 individuals is named in the log and left out;
// none, with the reason in the log, when g holds no counts or no sample is
// left.
std::optional<std::vector<SampleAssemblage>> SampleAssemblagesOf(const DataSet& g, MessageLog& log);

// As DiversityFitsInMemory, for the analyses of every sample.
bool PerSampleDiversityFitsInMemory(const std::vector<SampleAssemblage>& assemblages,
                                    const DiversityOptions& options, bool commonCoverage,
                                    MessageLog& log);

// As ReportDiversity, for the analyses of every sample: the per-sample
// summary and the tables with their assemblage column.
bool ReportPerSampleDiversity(const PerSampleDiversity& r, const std::string& name,
                              MessageLog& log);

}  // namespace tavo
