/*
 * Turns a batch's statistics into finished texts and tables in memory, and writes them in a
 * separate step that needs nothing but the report. An empty summary name carries the choice of no
 * summary file from the first step to the second.
 */
#include "runs/batch_report.h"

#include "core/report_file.h"

namespace tavo {

BatchReport BatchReportOf(const RunStatistics& stats, const DataSet& data,
                          const RunSettings& settings, std::int32_t runsHeld, std::int32_t f) {
  BatchReport report;
  report.file = f;
  report.outName = ReportFileName(settings.OutputName, f, ".out");
  report.curve = OutFileTable(stats, settings);
  report.outText = OutFileText(stats, data, settings);
  report.summary = SumFileRows(stats, settings);
  if (settings.SummaryFile) {
    report.sumName = ReportFileName(settings.OutputName, f, ".sum");
    report.sumText = SumFileText(stats, data, settings, runsHeld, report.outName);
  }
  return report;
}

bool WriteBatchReport(const BatchReport& report, MessageLog& log) {
  // A failure here ends the write, so the summary file is not attempted.
  if (!ReplaceFileContents(report.outName, report.outText, log)) return false;
  LogPrintf(log, "\n");
  return report.sumName.empty() || ReplaceFileContents(report.sumName, report.sumText, log);
}

}  // namespace tavo
