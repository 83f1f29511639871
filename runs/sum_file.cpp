#include "runs/sum_file.h"

#include "core/report_file.h"
#include "runs/accuracy_slots.h"
#include "runs/out_file.h"

namespace tavo {
namespace {

// The fits are made once, on the mean curve: they have no variance and no
// share of runs over zeta.
constexpr const char* kNotApplicable = "        NA";

std::string SumFileHead(const DataSet& data, std::int32_t runsHeld, const std::string& outName) {
  std::string text =
      FormatString("This is a TAVO summary file. See corresponding file %s for options used.\n",
                   outName.c_str());
  text += FormatString("'Actual' number of species zeta=%d\n", data.SobsTotal);
  text +=
      FormatString("The following statistics are calculated using all %d samples.\n", data.QdMax);
  text += "Extrapolation-based estimators calculated with fit to mean of all runs.\n";
  text += "--------------------------------------------------\n";
  text += FormatString("  Method  _____________Stats calculated over %7d runs_____________\n",
                       runsHeld);
  text += "               RMean      RVar      RDev     RPDev    RPOver   QPClose\n";
  text += "-------------------------------------------------\n";
  return text;
}

// "Sobs      ", "JK1       ", ...: the name left-aligned in ten characters.
std::string Label(const char* name) { return FormatString("%-10s", name); }

std::string EstimatorRow(const RunStatistics& s, std::size_t q, const Slot<EstimateRecord>& slot) {
  const auto m = slot.member;
  return Label(slot.name) + FormatValue(s.Mean[q].*m) + FormatValue(s.Var[q].*m) +
         FormatValue(s.Dev[q].*m) + FormatValue(s.PDev[q].*m) + FormatValue(s.POver[q].*m) +
         FormatValue(s.QPClose.*m) + "\n";
}

std::string FitRow(const RunStatistics& s, std::size_t q, const Slot<FitRecord>& slot) {
  const auto m = slot.member;
  return Label(slot.name) + FormatValue(s.Fit[q].*m) + kNotApplicable +
         FormatValue(s.FitDev[q].*m) + FormatValue(s.FitPDev[q].*m) + kNotApplicable +
         FormatValue(s.FitQPClose.*m) + "\n";
}

}  // namespace

std::string SumFileText(const RunStatistics& stats, const DataSet& data,
                        const RunSettings& settings, std::int32_t runsHeld,
                        const std::string& outName) {
  std::string text = SumFileHead(data, runsHeld, outName);
  if (stats.Mean.empty()) return text;
  const std::size_t q = stats.Mean.size() - 1;
  text += Label("Sobs") + FormatValue(stats.CountMean[q].Sobs) +
          FormatValue(stats.CountVar[q].Sobs) + "\n";
  for (const auto& slot : kAccuracySlots) text += EstimatorRow(stats, q, slot);
  for (const auto& slot : kFitAccuracySlots) {
    if (slot.member == &FitRecord::MMFm && !settings.CalcMMFitted) continue;
    text += FitRow(stats, q, slot);
  }
  return text;
}

bool WriteSumFile(const RunStatistics& stats, const DataSet& data, const RunSettings& settings,
                  std::int32_t runsHeld, std::int32_t f, const std::string& outName,
                  MessageLog& log) {
  return ReplaceFileContents(ReportFileName(settings.OutputName, f, ".sum"),
                             SumFileText(stats, data, settings, runsHeld, outName), log);
}

}  // namespace tavo
