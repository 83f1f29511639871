/*
 * Supplies class curve shades, short title names and a plot reset to the shared look, to which a
 * display then adds its series.
 */
#include "plot/display_look.h"

#include <cstdint>

namespace tavo {

Colour ClassCurveColour(int k, bool incidence) {
  // Class 1 gives 235, class 5 gives 155; from k = 13 the value would wrap round to a bright
  // shade.
  const auto shade = static_cast<std::uint8_t>(255 - 20 * k);
  return incidence ? Colour{shade, shade, shade} : Colour{shade, 0, 0};
}

std::string TitleName(const std::string& input_path) {
  const std::size_t slash = input_path.find_last_of("/\\");
  // A path ending in a separator gives an empty name.
  return slash == std::string::npos ? input_path : input_path.substr(slash + 1);
}

void BeginPicture(Plot& plot, const std::string& x_title, const std::string& y_title) {
  plot.ClearSeries();
  plot.SetXAxisTitle(x_title);
  plot.SetYAxisTitle(y_title);
  // A display wanting whole numbers must ask after this call.
  plot.SetWholeNumberX(false);
  plot.SetEmptyHint({});  // the window's start-up hint is for a plot of nothing
  plot.SetBackgroundColour(kDisplayLook.background);
  plot.SetForegroundColour(kDisplayLook.foreground);
}

}  // namespace tavo
