#pragma once
// A comparison's files: NAME_beta.csv and one NAME_MEASURE.dist.tsv per
// asked similarity, their texts made first (beta_report.h) and then each
// replacing its file whole (core/report_file.h), so that a comparison
// stopped while the texts are made writes nothing.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "compare/beta_report.h"
#include "core/message_log.h"

namespace tavo {

struct BetaFileText {
  std::string path;
  std::string text;
  std::int64_t undefined = 0;  // distances written as nan
};

// table: BetaTableText(r), the first file. asked: the measures whose
// matrices follow (the reported similarities among them); observed: of the
// observed values instead of the estimates. stop as DistanceMatrixText
// takes it; stopped, the texts are incomplete.
std::vector<BetaFileText> BetaFileTexts(const CompareResult& r, std::string table,
                                        const MeasureSet& asked, bool observed,
                                        const std::string& name,
                                        const std::function<bool()>& stop = {});

struct BetaFiles {
  std::vector<std::string> written;      // in order
  std::vector<std::string> notWritten;   // each named in the log by the writer
  std::vector<std::string> undefinedIn;  // those written holding nan distances
};

BetaFiles WriteBetaFiles(const std::vector<BetaFileText>& files, MessageLog& log);

}  // namespace tavo
