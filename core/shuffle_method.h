#pragma once
// The null models a Run can apply when it shuffles individuals: ShuffleMethod
// and IsShuffleMethod are the API's (tavo/settings.h).

#include "tavo/settings.h"
