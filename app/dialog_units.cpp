#include "app/dialog_units.h"

#include <QFontMetrics>

namespace tavo {
namespace {

// a * b / c rounded to the nearest integer, as the dialog manager scales.
int ScaleRounded(int a, int b, int c) { return (a * b + c / 2) / c; }

}  // namespace

DialogUnits::DialogUnits(const QFont& dialogFont) {
  const QFontMetrics metrics(dialogFont);
  const int letters = metrics.horizontalAdvance(
      QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
  base_x_ = (letters / 26 + 1) / 2;
  base_y_ = metrics.height();
}

int DialogUnits::X(int units) const { return ScaleRounded(units, base_x_, 4); }

int DialogUnits::Y(int units) const { return ScaleRounded(units, base_y_, 8); }

// Edges are mapped, not sizes, so that neighbouring rectangles stay flush.
QRect DialogUnits::Rect(int x, int y, int width, int height) const {
  return QRect(QPoint(X(x), Y(y)), QPoint(X(x + width) - 1, Y(y + height) - 1));
}

}  // namespace tavo
