#include "plot/plot_theme.h"

namespace tavo {

namespace {

// Solid lines of the ninth and later shown series take these styles in turn,
// one per round of the palette.
constexpr SeriesStyle kRoundStyles[] = {style::kLineSolid, style::kLineDash, style::kLineDashDot,
                                        style::kLineDashDotDot};

Colour PaletteColour(int shown) {
  return kLightPalette[static_cast<std::size_t>(shown) % kLightPalette.size()];
}

}  // namespace

Colour ThemeBackground(PlotTheme theme, Colour chosen) {
  return theme == PlotTheme::kLight ? kLightBackground : chosen;
}

Colour ThemeForeground(PlotTheme theme, Colour chosen) {
  return theme == PlotTheme::kLight ? kLightForeground : chosen;
}

namespace {

// Bars fill an area, where a pale tint reads better than the full colour and
// leaves the curves drawn over it visible; the outline keeps the full colour.
Colour Tint(Colour c) {
  const auto mix = [](std::uint8_t v) { return static_cast<std::uint8_t>(v + (255 - v) * 3 / 5); };
  return Colour{mix(c.r), mix(c.g), mix(c.b)};
}

SeriesLook ClassicLook(const PlotSeries& s, Colour pen, Colour bar) {
  if (s.histogram) return {pen, bar, s.style};
  return {s.colour, s.colour, s.style};
}

}  // namespace

SeriesLook ThemeLook(PlotTheme theme, const PlotSeries& s, int shown, Colour pen, Colour bar) {
  if (theme != PlotTheme::kLight) return ClassicLook(s, pen, bar);
  if (IsBars(s.style)) {
    // Bars start from the far end of the palette: black bars would hide the
    // curves drawn over them.
    const Colour c = PaletteColour(shown + 6);
    return {c, Tint(c), s.style};
  }
  if (s.group >= 0) {
    const Colour c = kLightItemPalette[static_cast<std::size_t>(shown) % kLightItemPalette.size()];
    return {c, c, s.style};
  }
  SeriesLook look{PaletteColour(shown), PaletteColour(shown), s.style};
  if ((s.style & style::kLineMask) == style::kLineSolid) {
    const std::size_t round = static_cast<std::size_t>(shown) / kLightPalette.size();
    look.style = (s.style & ~style::kLineMask) |
                 kRoundStyles[round % (sizeof kRoundStyles / sizeof kRoundStyles[0])];
  }
  return look;
}

}  // namespace tavo
