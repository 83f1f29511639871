#pragma once
// A loaded data set and where a front end stands with it (DataSet and
// LoadState, of the public tavo/data_set.h).

#include "tavo/data_set.h"
