#pragma once
// A loaded data set written out in the formats this program reads, as text;
// the caller puts the text on disk. Each format read back gives the same
// data set (names aside, for the formats that hold none).

#include <string>

#include "core/dataset.h"

namespace tavo {

// Matrix file (.prn): Title, "SpMax QdMax", then one line of counts per
// sample. Matrix input only.
std::string MatrixFileText(const DataSet& data);

// Vector file (.vec): Title, "SpMax QdMax", then the rows of the quadrat
// file (sample sizes and relative abundances).
std::string VectorFileText(const DataSet& data);

// Community table (.csv) in the layout of R's write.csv: a header of the
// species names after an empty first cell, then one row per sample with its
// name first. Names are always quoted, so that a name that looks like a
// number is read back as a name; unnamed species and samples get "sp1",
// "sample1"... Matrix input only.
std::string CsvTableText(const DataSet& data);

}  // namespace tavo
