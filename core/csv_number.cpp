/*
 * One call to SpelledNumber; fifteen significant digits keep 0.1 printing as 0.1.
 */
#include "core/csv_number.h"

#include "core/formatted_text.h"

namespace tavo {

std::string CsvNumber(double x) { return SpelledNumber(x, "%.15g"); }

}  // namespace tavo
