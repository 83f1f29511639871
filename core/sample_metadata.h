#pragma once
// Sample metadata: a table of properties of the samples of a survey
// (habitat, treatment, plot...), one row per sample, as QIIME 2 keeps it
// (a TSV whose first column holds the sample ids, an optional "#q2:types"
// row, "#" comment lines) or as any CSV or TSV with a header whose first
// column holds the sample names. A header one cell shorter than the rows
// (R's write.table) names the columns after the row names.
//
// Values are kept as text. Rows shorter than the header are read with
// empty values, as QIIME 2 reads them.

#include "tavo/metadata.h"  // SampleMetadata, ReadSampleMetadata
