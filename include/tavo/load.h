#pragma once
// Reading a survey from a file: a matrix file (.prn), a vector file (.vec)
// or a community table (.csv, .tsv, .txt, read as LoadOptions::table says).
// Loading gives a whole DataSet or nothing: the log holds the progress lines
// tavo's front ends show and, after a failure, the reason, with the line and
// column of a bad entry.
//
// The data set keeps the path as given; nothing is written beside the file
// unless LoadOptions::writeQuadratFile asks for the quadrat file.

#include "core/input_file.h"   // LoadDataSet, LoadOptions, TableOptions
#include "core/message_log.h"  // MessageLog
#include "tavo/data_set.h"
