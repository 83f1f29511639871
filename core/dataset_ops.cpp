#include "core/dataset_ops.h"

namespace tavo {

bool ComputeTotals(GlobalRecord&, MessageLog&) { return false; }
bool HasAbundanceInfo(const GlobalRecord&) { return false; }
void PrepareWorkArrays(GlobalRecord&, DebugFile&) {}
void ClearDataSet(GlobalRecord&, DebugFile&, const std::function<void()>& emptyResultTables) {
  if (emptyResultTables) emptyResultTables();
}

}  // namespace tavo
