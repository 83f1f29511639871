#pragma once
// The tables of a per-sample job written as its samples finish: each
// sample's rows go to the end of NAME_curves.csv, NAME_asymptotic.csv and
// NAME_coverage.csv (when the analysis has coverage levels) as soon as they
// are made, so that a job of tens of thousands of samples holds none of
// them. The files are the bytes WriteDiversityTables writes of the whole
// result, and like it they replace earlier files only when whole
// (core/report_file.h).

#include <memory>
#include <string>
#include <vector>

#include "core/message_log.h"
#include "core/report_file.h"
#include "diversity/per_sample_analysis.h"

namespace tavo {

class PerSampleTableFiles {
 public:
  explicit PerSampleTableFiles(std::string name);

  // The next sample in table order; the first decides whether there is a
  // coverage table.
  void Add(const SampleDiversity& s);
  // Every table is tried, as WriteDiversityTables tries them: false, with
  // each file named in the log, when one could not be written. A job that
  // does not commit leaves no file changed.
  bool Commit(MessageLog& log);
  // The files it writes: none before the first sample.
  std::vector<std::string> Names() const;

 private:
  std::string name_;
  std::unique_ptr<StreamedReportFile> curves_;
  std::unique_ptr<StreamedReportFile> asymptotic_;
  std::unique_ptr<StreamedReportFile> coverage_;  // none without coverage levels
};

}  // namespace tavo
