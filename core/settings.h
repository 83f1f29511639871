#pragma once
// The settings of a Run and the bounds of those that take a number: the
// API's RunSettings (tavo/settings.h). Validation (validation.h) returns
// them as the computation reads them: at least one run, the cutoff capped at
// the number of samples, the class lengths derived from it.

#include "tavo/settings.h"
