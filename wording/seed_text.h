#pragma once
// The seed of a Run as a person types it, read at every Run: ParseSeedText,
// ReadSeedText and SeedText are the API's (tavo/settings.h).

#include "tavo/settings.h"
