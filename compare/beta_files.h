#pragma once
// Writing a comparison's reports: NAME_beta.csv and one NAME_MEASURE.dist.tsv
// per asked similarity, each replacing its file whole (core/report_file.h).

#include <string>

#include "compare/beta_report.h"
#include "core/message_log.h"

namespace tavo {

struct BetaFiles {
  bool ok = true;
  std::vector<std::string> matrices;     // the paths of the distance files written
  std::vector<std::string> undefinedIn;  // those holding nan distances
};

// asked: the measures whose matrices are written (the reported ones
// among them); observed: observed values instead of estimates. A failed
// write is logged by the writer.
BetaFiles WriteBetaFiles(const CompareResult& r, const MeasureSet& asked, bool observed,
                         const std::string& name, MessageLog& log);

}  // namespace tavo
