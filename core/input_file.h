#pragma once
// Loading a data set from a matrix (.prn) or vector (.vec) file.
//
// The open-file dialog belongs to the window; it (or tavo-cli) hands the
// chosen path to LoadFromPath, which clears any loaded data set, reads the
// file into G, prepares the working arrays and opens the debug file.

#include <functional>
#include <string>

#include "core/dataset.h"
#include "core/debug_file.h"
#include "core/message_log.h"

namespace tavo {

// Clears a loaded data set (state 1 or 2: ClearDataSet, state 0, status
// label emptied), then loads `path`, which becomes G.InputPath. On success
// the status label holds LoadedLabel, the debug file is open and the state
// is 1; on false nothing of the file is kept and the log says why.
// emptyResultTables is handed to ClearDataSet (the result tables live in
// runs/, a layer above the core).
bool LoadFromPath(GlobalRecord& G, LoadState& state, MessageLog& log, DebugFile& debug,
                  const std::string& path, std::string& statusLabel,
                  const std::function<void()>& emptyResultTables = {});

// The status-label text of a successful load.
std::string LoadedLabel(const std::string& fileName, const GlobalRecord& G);

// The steps of loading, in order. Each logs its failure and returns false.
bool ReadHeader(GlobalRecord& G, MessageLog& log);
bool ReadBody(GlobalRecord& G, MessageLog& log);
bool ReadVectorBody(GlobalRecord& G, MessageLog& log);
// Writes the quadrat size/abundance file beside a loaded matrix file. When
// it cannot be created, logs that and returns false; loading goes on.
bool WriteQAFile(GlobalRecord& G, MessageLog& log);

}  // namespace tavo
