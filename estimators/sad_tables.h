#pragma once
// The species-abundance distribution of a data set: observed species per
// abundance class (classes by powers of the log base) and cumulative, with
// the counts expected under a fitted lognormal and a fitted log-series; and
// the text file "tavo_SAD.txt" that holds them all. The tables, their
// checks and the file are the public tavo/abundance_distribution.h's.

#include <string>
#include <vector>

#include "core/message_log.h"
#include "tavo/abundance_distribution.h"  // SadTables, SadCheck, WriteSadFile, ParseLogBase

namespace tavo {

// The tables for abundances total x rel[i], classed by powers of base (> 1).
SadTables ComputeSad(const std::vector<double>& rel, double base, double total);

// Whether the abundances total x rel[i] can be classed by base.
SadCheck CheckSadInput(const std::vector<double>& rel, double base, double total);

// The text of "tavo_SAD.txt": three parameter lines, a header, then the
// cumulative table (left four columns) and the per-class table (right four)
// side by side, the shorter padded with empty fields.
std::string FormatSadFile(const SadTables& t);

}  // namespace tavo
