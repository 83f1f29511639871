/*
 * Writes the table of all measures first, then a distance matrix for each similarity that was
 * asked for.
 */
#include "compare/beta_files.h"

#include "core/report_file.h"

namespace tavo {

BetaFiles WriteBetaFiles(const CompareResult& r, const MeasureSet& asked, bool observed,
                         const std::string& name, MessageLog& log) {
  BetaFiles files;
  files.ok = ReplaceFileContents(name + "_beta.csv", BetaTableText(r), log);
  for (Measure m : r.measures) {
    if (!asked[Index(m)] || !IsSimilarity(m)) continue;
    const std::string path = name + "_" + std::string(MeasureName(m)) + ".dist.tsv";
    const DistanceText d = DistanceMatrixText(r, m, observed);
    // One failure clears ok but does not stop the remaining matrices. Paths are recorded only
    // after a successful write, so undefinedIn lists only files in matrices.
    if (!ReplaceFileContents(path, d.text, log)) {
      files.ok = false;
      continue;
    }
    files.matrices.push_back(path);
    if (d.undefined > 0) files.undefinedIn.push_back(path);
  }
  return files;
}

}  // namespace tavo
