#pragma once
// The figures a person checks first about a loaded table (TableSummary,
// SummarizeTable: tavo/table.h): its size, its totals, its most abundant
// species by name, and the rare species that drive the richness estimators
// (singletons and doubletons).

#include "core/dataset.h"
#include "tavo/table.h"
