#pragma once
// The colours the displays draw in, all in one place, and the start every
// fresh picture shares. They are chosen for the classic dark blue
// background; the light theme (plot_theme.h) redraws the same series in
// its own palette, so these need not change with it.

#include <array>
#include <cstddef>
#include <string>

#include "plot/colour.h"
#include "plot/plot.h"

namespace tavo {

inline constexpr std::size_t kMaxDiversityOrders = 3;
// What the pictures call the diversity of order q.
inline constexpr const char* kOrderLabels[kMaxDiversityOrders] = {
    "Richness (q = 0)", "Shannon (q = 1)", "Simpson (q = 2)"};
// At most this many samples share a diversity picture, each with a colour
// and a legend row of its own.
inline constexpr std::size_t kMaxSampleTraces = 12;

struct DisplayLook {
  Colour background{0, 0, 64};
  Colour foreground{192, 192, 255};

  // The results display: the counts and the zeta line ...
  // Sobs, the main curve, in a blue light enough to read on the dark blue
  // background (over 3:1).
  Colour sobs{90, 120, 255};
  Colour zeta{255, 255, 255};
  Colour inds{160, 110, 70};
  // ... the estimators ...
  Colour fisherAlpha{180, 180, 180};
  Colour jack1{255, 0, 0};
  Colour jack2{255, 0, 255};
  Colour bo{180, 0, 0};
  Colour chao1{0, 255, 0};
  Colour chao2{0, 255, 255};
  Colour ace{0, 0, 255};
  Colour ice{255, 255, 0};
  Colour boot{255, 95, 0};
  Colour lognormal{0, 180, 180};
  // ... and the fits to the mean curve.
  Colour f3{180, 0, 180};
  Colour f5{0, 180, 0};
  Colour f6{255, 180, 180};
  Colour michaelisMenten{180, 180, 0};
  Colour michaelisMentenFitted{120, 120, 0};

  // The species-abundance display.
  Colour sadBars{0, 0, 200};
  Colour sadObservedCdf{0, 0, 255};
  Colour sadLognormal{255, 255, 255};
  Colour sadLogSeries{0, 255, 0};

  // The Jaccard histogram: outline and fill.
  Colour histogramPen{0, 0, 255};
  Colour histogramBar{0, 0, 120};

  // The diversity display, one colour per order; bright on the dark blue.
  std::array<Colour, kMaxDiversityOrders> orders{{{255, 200, 0}, {0, 200, 255}, {255, 110, 170}}};
  // One per sample of a picture: the order colours first, then hues far
  // from them and from each other.
  std::array<Colour, kMaxSampleTraces> samples{{{255, 200, 0},
                                                {0, 200, 255},
                                                {255, 110, 170},
                                                {120, 255, 120},
                                                {255, 140, 60},
                                                {190, 150, 255},
                                                {255, 255, 255},
                                                {255, 80, 80},
                                                {0, 255, 200},
                                                {200, 255, 0},
                                                {255, 180, 255},
                                                {160, 200, 255}}};
};

inline constexpr DisplayLook kDisplayLook{};

// The curves of abundance class k (1 to 5) in red shades, of incidence
// class k in grey shades: the higher the class, the darker.
Colour ClassCurveColour(int k, bool incidence);

// The data set as a picture's title names it: the file name, without the
// folders, which would leave no room for the rest of the title.
std::string TitleName(const std::string& input_path);

// A fresh picture: no series or texts, the axis titles, the look's
// background and ink. Ranges, legend and title are the display's own.
void BeginPicture(Plot& plot, const std::string& x_title, const std::string& y_title);

}  // namespace tavo
