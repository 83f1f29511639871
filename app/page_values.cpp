#include "app/page_values.h"

namespace tavo {
namespace {

// The list's four entries are the simple method and its recalculations of
// coverage, of CV, and of both.
void CopyMethodList(RunSettings& s, AceIceMethod method) {
  switch (method) {
    case AceIceMethod::kSimpleMethod:
    case AceIceMethod::kRecalcCoverage:
    case AceIceMethod::kRecalcCV:
    case AceIceMethod::kRecalcCoverageAndCV:
      s.RecalcC =
          method == AceIceMethod::kRecalcCoverage || method == AceIceMethod::kRecalcCoverageAndCV;
      s.RecalcCV =
          method == AceIceMethod::kRecalcCV || method == AceIceMethod::kRecalcCoverageAndCV;
      return;
    case AceIceMethod::kNoAceIceSelection:
      return;
  }
}

}  // namespace

RunSettings RequestedSettings(const ActionsPageValues& a, const AdvancedPageValues& o,
                              const RunSettings& previous) {
  RunSettings s = previous;
  s.ShufSamples = a.ShuffleSampleOrder;
  s.ShufInds = a.ShuffleIndividuals;
  s.ShuffleOption = a.Method;
  s.Patchiness = a.Patchiness;
  s.AggregNB_k = a.AggregNB_k;
  s.NoReplace = !a.SampleWithReplacement;
  s.Runs = a.Runs;
  s.OutputName = a.OutputName;  // the seed text is read by the Run itself

  s.ShufOnlyPooled = o.ShuffleOnlyPooled;
  s.ForceInds = o.ForceInds;
  s.ShufIncOnly = o.ShuffleIncidencesOnly;
  s.Interpolate = o.Interpolate;
  s.CalcF3F5F6 = o.CalcF3F5F6;
  s.CalcMMFitted = o.CalcMMFitted;
  s.RareInfreqCut = o.RareInfreqCut;
  CopyMethodList(s, o.AceIce);
  s.SepOutfiles = o.SeparateOutputFiles;
  s.SummaryFile = o.SummaryFile;
  s.CurveCsv = o.CurveCsv;
  s.SaveOtherFiles = o.SaveOtherFiles;
  return s;
}

}  // namespace tavo
