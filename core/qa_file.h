#pragma once
// The quadrat size/abundance file: the vector form of a loaded matrix file,
// written beside it when the auxiliary files are on, so the same data can
// later be loaded as a vector file.

#include <string>

#include "core/dataset.h"
#include "core/message_log.h"

namespace tavo {

// The input path with its last four characters (".prn") replaced by ".vec".
std::string QAFileName(const std::string& inputPath);

// Lines 1 and 2: those of the matrix file (read again from the open
// InFile), or for a community table its Title and "SpMax QdMax".
std::string QAFileHeader(const GlobalRecord& G);

// The rows after the two header lines: sample size i ("%10d", or ten blanks
// past the last sample) joined to relative abundance i ("%10.6f", or ten
// blanks past the last species), one line each.
std::string QAFileRows(const DataSet& G);

// Writes the file (matrix input only; false and nothing written when InFile
// is not open). When the file cannot be created, logs that and returns
// false: the load goes on without it.
bool WriteQAFile(GlobalRecord& G, MessageLog& log);

}  // namespace tavo
