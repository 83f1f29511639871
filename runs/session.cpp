#include "runs/session.h"

#include "core/dataset_ops.h"
#include "core/input_file.h"
#include "runs/result_tables.h"

namespace tavo {

bool Session::Load(const std::string& path, const TableOptions& tableOptions) {
  return LoadFromPath(
      G, loadState, log, debug, path, statusLabel, [this] { ClearResults(results, stats); },
      tableOptions);
}

void Session::Clear() {
  if (loadState != kNotLoaded) ClearDataSet(G, debug, [this] { ClearResults(results, stats); });
  loadState = kNotLoaded;
}

}  // namespace tavo
