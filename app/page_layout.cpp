/*
 * Sets margins, widths, number text and labelled rows for the property pages.
 */
#include "app/page_layout.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>

namespace tavo {

void SetCompactMargins(QLayout* layout) {
  layout->setContentsMargins(4, 2, 4, 2);
  layout->setSpacing(1);
}

int IndentWidth(const QWidget* widget) { return widget->fontMetrics().horizontalAdvance('M') / 2; }

QLineEdit* MakeNumberBox(int digits) {
  auto* box = new QLineEdit;
  // One zero more than asked for: 4 digits give the width of "00000".
  box->setFixedWidth(box->fontMetrics().horizontalAdvance(QString(digits + 1, QLatin1Char('0'))));
  return box;
}

QString NumberText(double value) { return QString::number(value, 'g', 15); }

void AddLabelledBox(QGridLayout* grid, int row, const QString& label, QWidget* box) {
  auto* text = new QLabel(label);
  text->setBuddy(box);
  // SaveControls keys an edit box by this name and skips one without it, so renaming a label drops
  // the saved value.
  box->setAccessibleName(label);
  grid->addWidget(text, row, 0, 1, 2);
  grid->addWidget(box, row, 2);
}

}  // namespace tavo
