#include "core/validation.h"

#include <algorithm>

#include "core/dataset_ops.h"

namespace tavo {
namespace {

// Logs the message, of one or more lines, and fails.
bool Fail(MessageLog& log, const char* message) {
  log.Append(message);
  return false;
}

// The list's four entries are the simple method and its recalculations of
// coverage, of CV, and of both; no selection leaves both flags as they were.
void CopyMethodList(GlobalRecord& G, std::int32_t method) {
  if (method < kSimpleMethod || method > kRecalcCoverageAndCV) return;
  G.RecalcC = method == kRecalcCoverage || method == kRecalcCoverageAndCV;
  G.RecalcCV = method == kRecalcCV || method == kRecalcCoverageAndCV;
}

// The window's data exchange keeps every edit box within its range; a front
// end without one (tavo-cli) is held to the same ranges here, before the
// combination checks.
bool CheckEntryRanges(const ActionsPageValues& a, const AdvancedPageValues& o, MessageLog& log) {
  if (o.RareInfreqCut < kMinRareInfreqCut) {
    LogPrintf(log, "Error: Rare/Infrequent Cutoff must be between %d and %d.\n", kMinRareInfreqCut,
              kMaxRareInfreqCut);
    return false;
  }
  if (!(a.Patchiness >= kMinPatchiness && a.Patchiness <= kMaxPatchiness)) {
    LogPrintf(log, "Error: patchiness p must be between 0 and 1.\n");
    return false;
  }
  if (!(a.AggregNB_k >= kMinAggregNB_k && a.AggregNB_k <= kMaxAggregNB_k)) {
    LogPrintf(log, "Error: aggregation k must be between 1e-07 and 1e+308.\n");
    return false;
  }
  return true;
}

bool CheckVectorInput(const GlobalRecord& G, MessageLog& log) {
  if (!G.IsVectorInput) return true;
  if (G.ShufInds == 0)
    return Fail(log,
                "Error: Shuffling of individuals required \n"
                "       for vector input file. Please\n"
                "       select a shuffling option.\n");
  if (G.ShufOnlyPooled)
    return Fail(log,
                "Error: Can't use shuffle only pooled option\n"
                "       with vector input file.\n");
  return true;
}

bool CheckShuffleOption(const GlobalRecord& G, MessageLog& log) {
  if (!G.ShufInds || IsShuffleMethod(G.ShuffleOption)) return true;
  return Fail(log,
              "Error: Invalid shuffling option.\n"
              "..If you select Shuffle Individuals,\n"
              "..you must also select one of the\n"
              "..methods of shuffling individuals:\n"
              "..Retain sample sizes, a Make IID, or \n"
              "..Make exchangeable.\n");
}

bool CheckIncidencesOnly(const GlobalRecord& G, MessageLog& log) {
  if (!G.ShufIncOnly) return true;
  // Vector data have no table of incidences to keep, and the re-picks of
  // the incidences shuffle could never end on them.
  if (G.IsVectorInput)
    return Fail(log,
                "Error: Can't use shuffle incidences only\n"
                "       with vector input file.\n");
  if (HasAbundanceInfo(G))
    return Fail(log,
                "ERROR: input data contains abundance\n"
                "  information (cells other than 0/1).\n"
                "  This file may not be used with the\n"
                "  'Shuffle Incidences Only' option.\n");
  const bool retainWithReplacement = G.NoReplace == 0 && G.ShuffleOption == kRetainSampleSizes;
  const bool exchangeableWithout = G.NoReplace == 1 && G.ShuffleOption == kMakeSamplesExchangeable;
  if (!retainWithReplacement && !exchangeableWithout)
    return Fail(log,
                "Error: Invalid shuffling option.\n"
                "..If you select Shuffle Incidences\n"
                "..Only, the only valid individual\n"
                "..shuffling methods are Retain Sample\n"
                "..Sizes (with replacement only) or\n"
                "..Make Exchangeable (without repl only)\n");
  if (G.ForceInds > G.TotalInds)  // the last line has no line feed
    return Fail(log,
                "Error: If you select Shuffle Incidences\n"
                "..Only, you may not set Force # Inds to\n"
                "..a value greater than the number of inds\n"
                "..in the input data set.");
  return true;
}

bool CheckForceInds(const GlobalRecord& G, MessageLog& log) {
  if (G.ForceInds < 0) return Fail(log, "Error: Force Inds must be >= 0.\n");
  if (G.ForceInds == 0) return true;
  if (G.ShufIncOnly)
    return Fail(log,
                "Error: If Shuffle Incidences Only,\n"
                "..you must set Force Inds to 0.\n");
  if (G.ShufOnlyPooled)
    return Fail(log,
                "Error: If Shuffle Only Pooled,\n"
                "..you must set Force Inds to 0.\n");
  if (G.ShufInds == 0)
    return Fail(log,
                "Error: If you don't Shuffle individuals,\n"
                "..you must set Force Inds to 0.\n");
  if (G.NoReplace)
    return Fail(log,
                "Error: If you resample without replacement,\n"
                "..you must set Force Inds to 0.\n");
  if (G.ShuffleOption == kMakeSamplesExchangeable)
    return Fail(log,
                "Error: If you select Make Exchangeable,\n"
                "..you must set Force Inds to 0.\n");
  return true;
}

}  // namespace

void CopyPagesToSettings(GlobalRecord& G, const ActionsPageValues& a, const AdvancedPageValues& o) {
  G.ShufSamples = a.ShuffleSampleOrder ? 1 : 0;
  G.ShufInds = a.ShuffleIndividuals ? 1 : 0;
  G.ShuffleOption = a.Method;
  G.Patchiness = a.Patchiness;
  G.AggregNB_k = a.AggregNB_k;
  G.NoReplace = a.SampleWithReplacement ? 0 : 1;
  G.Runs = std::max(a.Runs, 1);
  G.OutputName = a.OutputName;  // the seed text is read by the Run itself

  G.ShufOnlyPooled = o.ShuffleOnlyPooled;
  G.ForceInds = o.ForceInds;
  G.ShufIncOnly = o.ShuffleIncidencesOnly;
  G.Interpolate = o.Interpolate;
  G.CalcF3F5F6 = o.CalcF3F5F6;
  G.CalcMMFitted = o.CalcMMFitted;
  CopyMethodList(G, o.AceIceMethod);
  G.SepOutfiles = o.SeparateOutputFiles;
  G.SummaryFile = o.SummaryFile;
  G.CurveCsv = o.CurveCsv;
  G.SaveOtherFiles = o.SaveOtherFiles;

  // Settings without a control keep their defaults.
  G.CalcTEst = false;
  G.CalcTEst2 = false;
  G.CalcTM1m = false;
  G.TM1mStep = 1;

  // Abundance classes run 0..cutoff whatever the data; incidence classes
  // cannot exceed the number of samples. 64-bit: the cutoff may be INT32_MAX.
  G.FreqClasses = static_cast<std::int64_t>(o.RareInfreqCut) + 1;
  G.RareInfreqCut = std::min(o.RareInfreqCut, G.QdMax);
  G.UbiqClasses = static_cast<std::int64_t>(G.RareInfreqCut) + 1;
}

bool ValidateSettings(GlobalRecord& G, const ActionsPageValues& actions,
                      const AdvancedPageValues& advanced, MessageLog& log,
                      const ConfirmCallback& confirmShuffleOnlyPooled) {
  CopyPagesToSettings(G, actions, advanced);
  if (!CheckEntryRanges(actions, advanced, log)) return false;
  if (!CheckVectorInput(G, log) || !CheckShuffleOption(G, log) || !CheckIncidencesOnly(G, log))
    return false;
  if (G.ShufOnlyPooled && G.ShufInds && G.ShufSamples && confirmShuffleOnlyPooled &&
      !confirmShuffleOnlyPooled())  // Cancel stops silently
    return false;
  if (G.OutputName.empty()) return Fail(log, "Error: Must have output file name.\n");
  return CheckForceInds(G, log);
}

}  // namespace tavo
