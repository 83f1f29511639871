#pragma once
// A survey as a table: the summary of a loaded data set (size, totals, the
// most abundant species, singletons and doubletons), its text in each
// format tavo reads (matrix .prn, vector .vec, community table .csv) and
// the writing of it as one of those or as a BIOM 2.1 file (.biom), for
// converting one file into another. A BIOM 2.1 table or artifact can also
// be outlined, its ids and shape read without its counts, so that a look at
// a table of millions of counts costs what its ids cost.
//
// The texts are tavo's own; writing a file replaces it in one step, so that
// a failed write leaves an earlier file as it was. Failures are logged, in
// tavo's words, and answered false.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "tavo/data_set.h"
#include "tavo/message_log.h"

namespace tavo {

struct SpeciesAbundance {
  std::string name;
  double individuals = 0;  // column sum; for vector input RelAbund x TotalInds
};

struct TableSummary {
  std::int32_t samples = 0;
  std::int32_t species = 0;
  std::int32_t present = 0;  // species with individuals (SobsTotal)
  std::int32_t individuals = 0;
  bool countsKnown = false;                    // false for vector input: no counts per species
  std::int32_t singletons = 0;                 // species with exactly one individual
  std::int32_t doubletons = 0;                 // species with exactly two
  std::vector<SpeciesAbundance> mostAbundant;  // present species only, largest
                                               // first; ties in column order
};

// Summarizes a loaded data set; mostAbundant holds at most `top` species.
TableSummary SummarizeTable(const DataSet& data, std::size_t top);

// Each format read back gives the same data set (names aside, for the
// formats that hold none).
// Matrix file (.prn): Title, "SpMax QdMax", then one line of counts per
// sample. Matrix input only.
std::string MatrixFileText(const DataSet& data);
// Vector file (.vec): Title, "SpMax QdMax", then the rows of the quadrat
// file (sample sizes and relative abundances).
std::string VectorFileText(const DataSet& data);
// Community table (.csv) in the layout of R's write.csv: a header of the
// species names after an empty first cell, then one row per sample with its
// name first. Names are always quoted, so that a name that looks like a
// number is read back as a name; unnamed species and samples get "sp1",
// "sample1"... Matrix input only.
std::string CsvTableText(const DataSet& data);

// Whether path ends in a format WriteTableFile writes: .prn, .vec, .csv or
// .biom, in any case. False, logged, when not; asked before loading, so
// that a wrong name costs no load.
bool CheckTableFileName(const std::string& path, MessageLog& log);

// Writes data at path in the format its ending names (CheckTableFileName).
// A vector data set, which holds no counts per sample and species, is
// written only as a vector file. False, logged, when refused or not written.
bool WriteTableFile(const DataSet& data, const std::string& path, MessageLog& log);

// What a microbiome table is, by the file's first bytes: the HDF5 signature
// (BIOM 2.1), a zip (a .qza artifact) or a JSON object (BIOM 1.0, whose
// first character is "{"; only asked of files that are not .prn or .vec,
// whose title line may start with one). kNone when the file is none of
// these, or cannot be opened and does not end in ".biom" or ".qza".
enum class BiomFormat { kNone, kHdf5, kJson, kArtifact };
BiomFormat DetectBiomFormat(const std::string& path);

// The ids and sizes of a table, read without its counts.
struct BiomOutline {
  std::vector<std::string> observationIds;
  std::vector<std::string> sampleIds;
  std::int64_t nnz = 0;
};

// The outline of a BIOM 2.1 file or artifact (kHdf5, kArtifact): its ids,
// shape and nnz, with the sample pointers read to check the structure, but
// never its counts. False (logged) when it cannot be read.
bool ReadBiomOutline(const std::string& path, BiomFormat format, BiomOutline& outline,
                     MessageLog& log);

// tavo's report of a summary, and of an outline, under the title given:
// the size and totals a line each, then the most abundant species, one a
// line (a summary), or a note that the counts were not read (an outline).
std::string TableSummaryText(const std::string& title, const TableSummary& summary);
std::string BiomOutlineText(const std::string& title, const BiomOutline& outline);

}  // namespace tavo
