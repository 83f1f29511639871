#pragma once
// A data set and the settings of a Run in one value, for tests that set
// fields of both and hand it to functions taking either or both.

#include "core/dataset.h"
#include "core/settings.h"

namespace tavo {

struct DataAndSettings : DataSet, RunSettings {};

}  // namespace tavo
