#pragma once
// The quadrat size/abundance file: the vector form of a loaded matrix file,
// written beside it when the auxiliary files are on, so the same data can
// later be loaded as a vector file.

#include <cstdio>
#include <string>

#include "core/dataset.h"
#include "core/message_log.h"

namespace tavo {

// The input path with its last four characters (".prn") replaced by ".vec".
std::string QAFileName(const std::string& inputPath);

// Lines 1 and 2: those of the matrix file (read again from the open input
// file in), or for a community table its Title and "SpMax QdMax".
std::string QAFileHeader(const DataSet& data, std::FILE* in);

// The rows after the two header lines: sample size i ("%10d", or ten blanks
// past the last sample) joined to relative abundance i ("%10.6f", or ten
// blanks past the last species), one line each.
std::string QAFileRows(const DataSet& data);

// Writes the file, its two header lines copied from the open input file in
// (false and nothing written when in is null), or for a community table
// (in unused) its title and sizes. When the
// file cannot be created, logs that and returns false: the load goes on
// without it.
bool WriteQAFile(const DataSet& data, std::FILE* in, MessageLog& log);

}  // namespace tavo
