#pragma once
// A loaded data set (DataSet, of the public tavo/data_set.h) and where a
// front end stands with it (LoadState, there too).

#include "tavo/data_set.h"
