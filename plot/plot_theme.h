#pragma once
// The two looks of the plot. The classic theme draws every colour as the
// displays chose it, on the dark blue background. The light theme draws on
// white with dark text and gives the shown series, in legend order, the
// colours of a colour-blind-safe palette; past its eight colours the line
// styles tell the series apart. A theme is applied as the plot is drawn, so
// switching it redraws the same series and needs no display to run again.

#include <array>

#include "plot/colour.h"
#include "plot/plot_series.h"

namespace tavo {

enum class PlotTheme { kClassic, kLight };

// The Okabe-Ito hues, the three light ones (orange, sky blue, yellow)
// darkened so that every colour keeps a contrast of at least 3:1 on white.
inline constexpr std::array<Colour, 8> kLightPalette{{
    {0, 0, 0},        // black
    {213, 94, 0},     // vermillion
    {0, 114, 178},    // blue
    {0, 158, 115},    // bluish green
    {204, 121, 167},  // reddish purple
    {160, 110, 0},    // orange, darkened
    {51, 153, 204},   // sky blue, darkened
    {150, 140, 0},    // yellow, darkened
}};

// Items (grouped series) take their colour from a longer list: their line
// styles already carry a meaning (a dashed extrapolation, say), so twelve
// items must differ by colour alone. The palette's eight first, then four
// dark hues that keep the same contrast on white.
inline constexpr std::array<Colour, 12> kLightItemPalette{{
    kLightPalette[0],
    kLightPalette[1],
    kLightPalette[2],
    kLightPalette[3],
    kLightPalette[4],
    kLightPalette[5],
    kLightPalette[6],
    kLightPalette[7],
    {136, 34, 85},    // wine
    {106, 61, 154},   // purple
    {17, 119, 119},   // dark teal
    {110, 110, 110},  // grey
}};

inline constexpr Colour kLightBackground{255, 255, 255};
inline constexpr Colour kLightForeground{32, 32, 32};

// How a series is drawn: line (or bar outline) colour, bar fill, style.
struct SeriesLook {
  Colour colour;
  Colour fill;
  SeriesStyle style = 0;
};

Colour ThemeBackground(PlotTheme theme, Colour chosen);
Colour ThemeForeground(PlotTheme theme, Colour chosen);
// shown is the series' place among the shown series, counted from 0 in
// legend order (an item's: its group number). Classic bars are filled in their colour and histogram
// bars outlined in the plot's pen colour, filled in its bar colour.
SeriesLook ThemeLook(PlotTheme theme, const PlotSeries& s, int shown, Colour pen, Colour bar);

}  // namespace tavo
