#pragma once
// How the front ends word a table that cannot be written as asked: each
// line ended by a line feed. (The reports of a table, TableSummaryText and
// BiomOutlineText, are declared in tavo/table.h.)

#include <string>

#include "tavo/table.h"

namespace tavo {

// A file name that ends in no format tavo writes.
std::string TableFileNameRefusal(const std::string& path);

// A vector data set asked for in a format of counts per sample and species.
std::string VectorTableRefusal();

}  // namespace tavo
