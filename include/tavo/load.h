#pragma once
// Reading a survey from a file: a matrix file (.prn), a vector file (.vec),
// a community table (.csv, .tsv, .txt, read as LoadOptions::table says) or
// a microbiome table (BIOM 2.1, BIOM 1.0 or a .qza artifact, told by its
// content; core/biom_file.h), whose observation and sample ids become the
// species and sample names.
// Loading gives a whole DataSet or nothing: the log holds the progress lines
// tavo's front ends show and, after a failure, the reason, with the line and
// column of a bad entry.
//
// The data set keeps the path as given; nothing is written beside the file
// unless LoadOptions::writeQuadratFile asks for the quadrat file.

#include "core/input_file.h"   // LoadDataSet, LoadOptions, TableOptions
#include "core/message_log.h"  // MessageLog
#include "tavo/data_set.h"
#include "wording/load_wording.h"  // kLoadingInputFile, kInputFileLoadCancelled
