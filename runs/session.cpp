#include "runs/session.h"

#include "core/dataset_ops.h"
#include "core/input_file.h"
#include "runs/result_tables.h"

namespace tavo {

std::optional<DataSetFigures> Session::Load(const std::string& path,
                                            const TableOptions& tableOptions) {
  if (!LoadFromPath(
          G, loadState, log, debug, path, [this] { EmptyResults(); }, tableOptions))
    return std::nullopt;
  return FiguresOf(G);
}

void Session::Clear() {
  if (loadState != kNotLoaded) ClearDataSet(G, debug, [this] { EmptyResults(); });
  loadState = kNotLoaded;
}

void Session::EmptyResults() {
  ClearResults(results, stats);
  lastShuffle = {};
}

}  // namespace tavo
