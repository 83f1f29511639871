#pragma once
// Dialog units: the window is laid out in the units of a dialog template,
// which scale with the dialog font so that the arrangement holds at any font
// size. A horizontal unit is a quarter of the font's average character width
// and a vertical unit an eighth of its height, the average width being
// measured over the 52 Latin letters and rounded as the classic dialog
// manager rounds it.

#include <QFont>
#include <QRect>

namespace tavo {

class DialogUnits {
 public:
  explicit DialogUnits(const QFont& dialogFont);

  int BaseX() const { return base_x_; }
  int BaseY() const { return base_y_; }
  int X(int units) const;
  int Y(int units) const;
  QRect Rect(int x, int y, int width, int height) const;

 private:
  int base_x_;
  int base_y_;
};

}  // namespace tavo
