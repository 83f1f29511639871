/*
 * Streams each sample's rows into reports that are opened together, headers first, when the first
 * sample arrives. Until then curves_ is null, and Commit and Names read that as a job without
 * samples. Add must be called in table order, and Commit comes last.
 */
#include "jobio/per_sample_files.h"

#include "diversity/per_sample_report.h"

namespace tavo {

PerSampleTableFiles::PerSampleTableFiles(std::string name) : name_(std::move(name)) {}

void PerSampleTableFiles::Add(const SampleDiversity& s) {
  if (!curves_) {
    const PerSampleRows heads = PerSampleHeaderRows();
    curves_ = std::make_unique<StreamedReportFile>(name_ + "_curves.csv");
    curves_->Append(heads.curves);
    asymptotic_ = std::make_unique<StreamedReportFile>(name_ + "_asymptotic.csv");
    asymptotic_->Append(heads.asymptotic);
    // Decided once, on the first sample: coverage_ opens here or stays null for the whole job, so
    // the samples of one job must agree on having coverage levels.
    if (!s.result.coverageBased.empty()) {
      coverage_ = std::make_unique<StreamedReportFile>(name_ + "_coverage.csv");
      coverage_->Append(heads.coverage);
    }
  }
  const PerSampleRows rows = PerSampleRowsOf(s);
  curves_->Append(rows.curves);
  asymptotic_->Append(rows.asymptotic);
  if (coverage_) coverage_->Append(rows.coverage);
}

bool PerSampleTableFiles::Commit(MessageLog& log) {
  if (!curves_) return true;  // no sample: no tables, as no result gives none
  // Each result is kept before they are combined, because && between the calls themselves would
  // skip the later tables after a failure.
  const bool curvesWritten = curves_->Commit(log);
  const bool asymptoticWritten = asymptotic_->Commit(log);
  const bool coverageWritten = !coverage_ || coverage_->Commit(log);
  return curvesWritten && asymptoticWritten && coverageWritten;
}

std::vector<std::string> PerSampleTableFiles::Names() const {
  if (!curves_) return {};
  std::vector<std::string> names{name_ + "_curves.csv", name_ + "_asymptotic.csv"};
  if (coverage_) names.push_back(name_ + "_coverage.csv");
  return names;
}

}  // namespace tavo
