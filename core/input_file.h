#pragma once
// Loading a data set from a matrix (.prn) or vector (.vec) file, or from a
// community table (.csv, .tsv, .txt; see community_table.h).
//
// The open-file dialog belongs to the window; it (or tavo-cli) hands the
// chosen path to LoadFromPath, which clears any loaded data set, reads the
// file into G and opens the debug file. Every
// step logs its progress and, on failure, why; a failed load leaves no data
// set behind, not even part of one.

#include <cstdio>
#include <functional>
#include <string>

#include "core/community_table.h"
#include "core/dataset.h"
#include "core/debug_file.h"
#include "core/message_log.h"
#include "core/qa_file.h"

namespace tavo {

// Logged by the front end around its file choice, before LoadFromPath.
inline constexpr const char* kLoadingInputFile = "Loading input file...\n";
inline constexpr const char* kInputFileLoadCancelled = "..Input file load cancelled\n";

// Clears a loaded data set (state 1 or 2: ClearDataSet, state 0), then
// loads `path`, which becomes G.InputPath. On success the debug file is open
// and the state is 1; on false nothing of the file is kept and the log says
// why. emptyResultTables is handed to ClearDataSet (the result tables live
// in runs/, a layer above the core). tableOptions apply to community
// tables only.
bool LoadFromPath(GlobalRecord& G, LoadState& state, MessageLog& log, DebugFile& debug,
                  const std::string& path, const std::function<void()>& emptyResultTables = {},
                  const TableOptions& tableOptions = {});

// Whether the path names a file this program reads (its last three
// characters, in any case, are "prn", "vec", or those of a community table:
// "csv", "tsv", "txt"); sets G.IsVectorInput.
bool AcceptInputPath(GlobalRecord& G, const std::string& path);

// The steps of loading, in order, from the input file opened by
// LoadFromPath. Each logs its failure and returns false, leaving the cleanup
// of what it read to LoadFromPath.
// Reads Title, SpMax and QdMax; in is null when InputPath could not be
// opened.
bool ReadHeader(GlobalRecord& G, std::FILE* in, MessageLog& log);
// Reads the rest: the table (matrix input) or the vectors (vector input),
// with the totals; writes the quadrat file when SaveOtherFiles is on.
bool ReadBody(GlobalRecord& G, std::FILE* in, MessageLog& log);
bool ReadVectorBody(GlobalRecord& G, std::FILE* in, MessageLog& log);

}  // namespace tavo
