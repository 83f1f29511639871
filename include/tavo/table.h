#pragma once
// A loaded data set as a table: its summary (size, totals, the most
// abundant species, singletons and doubletons) and its text in each format
// tavo reads, matrix (.prn), vector (.vec) or community table (.csv), for
// converting one file into another. The texts are tavo's own; writing one
// replaces the file in one step.

#include "core/input_syntax.h"   // FileEnding
#include "core/report_file.h"    // ReplaceFileContents
#include "core/table_summary.h"  // SummarizeTable, TableSummary, SpeciesAbundance
#include "core/table_text.h"     // MatrixFileText, VectorFileText, CsvTableText
#include "tavo/data_set.h"
