/*
 * Builds a comparison's output texts in memory, then writes them in a separate step that reports
 * the outcome per file.
 */
#include "compare/beta_files.h"

#include "core/report_file.h"

namespace tavo {

std::vector<BetaFileText> BetaFileTexts(const CompareResult& r, std::string table,
                                        const MeasureSet& asked, bool observed,
                                        const std::string& name,
                                        const std::function<bool()>& stop) {
  std::vector<BetaFileText> files{{name + "_beta.csv", std::move(table), 0}};
  for (Measure m : r.measures) {
    // Only a similarity can be turned into a distance as 1 - value, so other asked measures get no
    // matrix.
    if (!asked[Index(m)] || !IsSimilarity(m)) continue;
    DistanceText d = DistanceMatrixText(r, m, observed, stop);
    files.push_back(
        {name + "_" + std::string(MeasureName(m)) + ".dist.tsv", std::move(d.text), d.undefined});
  }
  return files;
}

BetaFiles WriteBetaFiles(const std::vector<BetaFileText>& files, MessageLog& log) {
  BetaFiles written;
  for (const BetaFileText& f : files) {
    // A failed file does not stop the rest; its nan count is then left unreported.
    if (!ReplaceFileContents(f.path, f.text, log)) {
      written.notWritten.push_back(f.path);
      continue;
    }
    written.written.push_back(f.path);
    if (f.undefined > 0) written.undefinedIn.push_back(f.path);
  }
  return written;
}

}  // namespace tavo
