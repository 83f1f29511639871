#pragma once
// Small helpers shared by the three property pages, which must fit their
// controls into the sheet's fixed frame.

#include <QString>

class QGridLayout;
class QLayout;
class QLineEdit;
class QWidget;

namespace tavo {

void SetCompactMargins(QLayout* layout);
// Width of the indent that sets dependent controls under their switch.
int IndentWidth(const QWidget* widget);
// An edit box for a number of about `digits` characters.
QLineEdit* MakeNumberBox(int digits);
// A number as the pages show it: the shortest exact form, "1" for 1.0.
QString NumberText(double value);
// A label spanning columns 0 and 1, and its box in column 2.
void AddLabelledBox(QGridLayout* grid, int row, const QString& label, QWidget* box);

}  // namespace tavo
