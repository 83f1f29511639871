#pragma once
// Reading a rendered plot image in tests: colours at pixels, counts of a
// colour, runs of a colour along a row or column.

#include <QImage>
#include <QRect>

#include "plot/colour.h"

namespace tavo::testing {

inline QRgb Rgb(Colour c) { return qRgb(c.r, c.g, c.b); }

inline bool Is(const QImage& image, int x, int y, Colour c) {
  return image.rect().contains(x, y) && image.pixel(x, y) == Rgb(c);
}

inline int CountColour(const QImage& image, Colour c, QRect region = QRect()) {
  if (region.isNull()) region = image.rect();
  region = region.intersected(image.rect());
  int n = 0;
  for (int y = region.top(); y <= region.bottom(); ++y)
    for (int x = region.left(); x <= region.right(); ++x) n += image.pixel(x, y) == Rgb(c);
  return n;
}

// Pixels in the region of any colour but c: anti-aliased text, for one.
inline int CountOther(const QImage& image, Colour c, QRect region) {
  return region.intersected(image.rect()).width() * region.intersected(image.rect()).height() -
         CountColour(image, c, region);
}

// Length of the run of colour c starting at (x, y) and going right (dx = 1)
// or down (dy = 1).
inline int RunLength(const QImage& image, int x, int y, int dx, int dy, Colour c) {
  int n = 0;
  while (Is(image, x + n * dx, y + n * dy, c)) ++n;
  return n;
}

// The lowest row in the region holding a colour other than c, or -1.
inline int LowestRowNotOf(const QImage& image, Colour c, QRect region) {
  region = region.intersected(image.rect());
  for (int y = region.bottom(); y >= region.top(); --y)
    for (int x = region.left(); x <= region.right(); ++x)
      if (image.pixel(x, y) != Rgb(c)) return y;
  return -1;
}

}  // namespace tavo::testing
