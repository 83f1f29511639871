/*
 * Builds the texts that describe a table or refuse to write it, returning strings and logging
 * nothing. In a summary, countsKnown decides whether singletons and doubletons are given and
 * whether abundances read as counts or as expected values.
 */
#include "wording/table_wording.h"

#include "core/formatted_text.h"

namespace tavo {
namespace {

// Counts print whole and expected values with two decimals, so 3.456 shows as 3.46. Ten is a
// minimum width: longer numbers push the name right and are not cut.
std::string AbundanceText(const SpeciesAbundance& a, bool counts) {
  return counts ? FormatString("%10.0f  %s\n", a.individuals, a.name.c_str())
                : FormatString("%10.2f  %s\n", a.individuals, a.name.c_str());
}

}  // namespace

std::string TableFileNameRefusal(const std::string& path) {
  return FormatString("Error: '%s' must end in .prn, .vec, .csv or .biom.\n", path.c_str());
}

std::string VectorTableRefusal() {
  return "Error: a vector file holds no counts per sample and species; it converts only to "
         ".vec.\n";
}

std::string TableSummaryText(const std::string& title, const TableSummary& s) {
  std::string text = FormatString("Title: %s\n", title.c_str());
  text += FormatString("Samples: %d\nSpecies: %d (%d with individuals)\nIndividuals: %d\n",
                       s.samples, s.species, s.present, s.individuals);
  if (s.countsKnown)
    text += FormatString("Singletons: %d\nDoubletons: %d\n", s.singletons, s.doubletons);
  else
    text += "Singletons and doubletons: not known (a vector file has no counts per species)\n";
  text += FormatString("Most abundant species (%s):\n",
                       s.countsKnown ? "individuals" : "expected individuals");
  // Species keep the order they arrive in, as nothing is sorted here; an empty list leaves the
  // heading alone.
  for (const SpeciesAbundance& a : s.mostAbundant) text += AbundanceText(a, s.countsKnown);
  return text;
}

std::string BiomOutlineText(const std::string& title, const BiomOutline& outline) {
  std::string text = FormatString("Title: %s\n", title.c_str());
  // Samples and species are counted from the id lists, and nnz is cast to match %lld.
  text += FormatString("Samples: %zu\nSpecies: %zu (observations)\nNonzero counts: %lld\n",
                       outline.sampleIds.size(), outline.observationIds.size(),
                       static_cast<long long>(outline.nnz));
  text +=
      "Individuals, singletons and doubletons: not read (info reads only the ids and shape of a "
      "BIOM 2.1 table; sad and convert read its counts)\n";
  return text;
}

}  // namespace tavo
