#pragma once
// Loading a community table file (.csv, .tsv, .txt) into a data set,
// the counterpart of ReadHeader and ReadBody for matrix files.

#include "core/community_table.h"
#include "core/dataset.h"
#include "core/message_log.h"

namespace tavo {

// Reads the file at InputPath whole, parses the table, and fills Matrix, the names,
// SpMax, QdMax and the totals. A table has no title line, so its Title is
// the bare file name: what a person would call the survey, and what a
// converted .prn file then carries as its line 1. Writes the quadrat file
// when asked. False (logged) on any failure, leaving the
// cleanup to the caller.
bool ReadTableFile(DataSet& data, const TableOptions& options, bool writeQuadratFile,
                   MessageLog& log);

}  // namespace tavo
