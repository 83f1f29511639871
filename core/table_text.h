#pragma once
// A loaded data set written out in the formats this program reads, as text
// (MatrixFileText, VectorFileText, CsvTableText: tavo/table.h); the caller
// puts the text on disk.

#include "core/dataset.h"
#include "tavo/table.h"
