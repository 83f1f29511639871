/*
 * Adds the outside bit while keeping the display's own codes.
 */
#include "plot/graphing_options.h"

namespace tavo {

LegendPosition LegendPlace(const GraphingOptions& options, LegendPosition inside) {
  return options.LegendOutside ? inside | legend::kOutside : inside;
}

}  // namespace tavo
