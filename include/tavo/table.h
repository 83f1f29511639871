#pragma once
// A loaded data set as a table: its summary (size, totals, the most
// abundant species, singletons and doubletons) and its text in each format
// tavo reads, matrix (.prn), vector (.vec) or community table (.csv), or a
// BIOM 2.1 file (.biom, written straight to disk), for converting one file
// into another. The texts are tavo's own; writing one
// replaces the file in one step.

#include "core/biom_file.h"      // ReadBiomOutline, BiomOutline, DetectBiomFormat
#include "core/biom_hdf5.h"      // WriteBiomHdf5
#include "core/input_syntax.h"   // FileEnding
#include "core/report_file.h"    // ReplaceFileContents
#include "core/table_summary.h"  // SummarizeTable, TableSummary, SpeciesAbundance
#include "core/table_text.h"     // MatrixFileText, VectorFileText, CsvTableText
#include "tavo/data_set.h"
