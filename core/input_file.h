#pragma once
// Loading a data set from a matrix (.prn) or vector (.vec) file, from a
// community table (.csv, .tsv, .txt; see community_table.h) or from a
// microbiome table (BIOM 2.1 or 1.0, or a .qza artifact; see biom_file.h).
//
// A front end hands the path to LoadDataSet (tavo/load.h), which reads the
// file into a new data set.
// Every step logs its progress and, on failure, why; a failed load returns
// nothing, not even part of a data set.

#include <cstdio>
#include <string>

#include "core/community_table.h"
#include "core/dataset.h"
#include "core/message_log.h"
#include "core/qa_file.h"
#include "tavo/load.h"  // LoadDataSet, LoadOptions

namespace tavo {

// Whether the path names a file this program reads (its last three
// characters, in any case, are "prn", "vec", those of a community table:
// "csv", "tsv", "txt", or of a microbiome table: "biom", "qza"); sets
// data.IsVectorInput.
bool AcceptInputPath(DataSet& data, const std::string& path);

// The steps of loading, in order, from the input file opened by
// LoadDataSet. Each logs its failure and returns false, leaving the data
// set half read.
// Reads Title, SpMax and QdMax; in is null when InputPath could not be
// opened.
bool ReadHeader(DataSet& data, std::FILE* in, MessageLog& log);
// Reads the rest: the table (matrix input) or the vectors (vector input),
// with the totals; writes the quadrat file of a matrix file when asked.
bool ReadBody(DataSet& data, std::FILE* in, bool writeQuadratFile, MessageLog& log);
bool ReadVectorBody(DataSet& data, std::FILE* in, MessageLog& log);

}  // namespace tavo
