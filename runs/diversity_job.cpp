/*
 * Turns a data set into a diversity profile, and a finished result into log lines and CSV files. A
 * data set that fails the profile check gives no profile, only the message for its failure in the
 * log. A result is logged first and then written file by file; the first failed write ends the
 * report with false.
 */
#include "runs/diversity_job.h"

#include <algorithm>

#include "core/report_file.h"
#include "diversity/diversity_report.h"

namespace tavo {
namespace {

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

// The log keeps only the first line of a message.
void LogLines(MessageLog& log, const std::string& text) {
  std::size_t start = 0;
  while (start < text.size()) {
    // find gives npos for a last line without a newline, so the minimum ends it at the text's end.
    // "a\n\nb" logs a, a blank line and b; a closing newline adds no further line.
    const std::size_t end = std::min(text.find('\n', start), text.size());
    LogPrintf(log, "%s\n", text.substr(start, end - start).c_str());
    start = end + 1;
  }
}

}  // namespace

std::optional<SurveyProfile> DiversityProfileOf(const GlobalRecord& g, DataKind kind,
                                                MessageLog& log) {
  SurveyProfile profile;
  const ProfileCheck check = ProfileFromDataSet(g, kind, profile);
  if (check == ProfileCheck::kOk) return profile;
  LogPrintf(log, "%s", ProfileMessage(check));
  return std::nullopt;
}

bool ReportDiversity(const DiversityResult& r, const std::string& name, MessageLog& log) {
  LogLines(log, DiversitySummary(r));
  if (!ReplaceFileContents(name + "_curves.csv", CurvesCsv(r), log)) return false;
  if (!ReplaceFileContents(name + "_asymptotic.csv", AsymptoticCsv(r), log)) return false;
  // A result without coverage-based rows still counts as success; no such file is written for it.
  return r.coverageBased.empty() ||
         ReplaceFileContents(name + "_coverage.csv", CoverageCsv(r), log);
}

}  // namespace tavo
