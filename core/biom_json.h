#pragma once
// BIOM 1.0: a JSON object whose "rows" are the observations (species) and
// "columns" the samples, each an object with an "id", and whose "data" is
// either a list of [row, column, value] triples ("matrix_type": "sparse") or
// one list of values per row ("dense"), "shape" giving rows x columns.

#include <string_view>

#include "core/biom_table.h"
#include "core/message_log.h"

namespace tavo {

// Reads text into table, checked as CheckBiomTable checks a BIOM 2.1 file
// (the counts themselves are checked when the data set is made). False,
// with the reason logged, when the text is no BIOM 1.0 table; table is then
// left empty.
bool ReadBiomJson(std::string_view text, BiomTable& table, MessageLog& log);

}  // namespace tavo
