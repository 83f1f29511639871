/*
 * Keeps the widget and its Plot in step. A resize hands the new client size to the plot, and the
 * plot's change listener asks Qt for a repaint, so painting only has to copy a finished image.
 * Copying and saving read that same image or plot, and SaveWithDialog settles a file name before
 * going through SaveToFile.
 */
#include "plot/plot_window.h"

#include <QClipboard>
#include <QFileDialog>
#include <QGuiApplication>
#include <QPainter>
#include <QResizeEvent>

#include "plot/plot_export.h"

namespace tavo {

PlotWindow::PlotWindow(QWidget* parent) : QWidget(parent) {
  // The image covers the whole client area: no background to erase.
  setAttribute(Qt::WA_OpaquePaintEvent);
  plot_.SetChangeListener([this] { update(); });
}

void PlotWindow::paintEvent(QPaintEvent*) {
  if (!plot_.HasImage()) return;
  QPainter painter(this);
  painter.drawImage(0, 0, plot_.Image());
}

void PlotWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  plot_.Resize(event->size().width(), event->size().height());
}

bool PlotWindow::CopyToClipboard() const {
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (clipboard == nullptr || !plot_.HasImage()) return false;
  // A deep copy, so that the clipboard's image shares no pixels with one the plot may draw over
  // later.
  clipboard->setImage(plot_.Image().copy());
  return true;
}

bool PlotWindow::SaveToFile(const std::string& path, MessageLog& log) const {
  return SavePlot(plot_, path, log);
}

// The chosen filter decides the kind when the name has no known ending.
bool PlotWindow::SaveWithDialog(MessageLog& log) {
  const QString png_filter = tr("PNG image (*.png)");
  const QString pdf_filter = tr("PDF document (*.pdf)");
  QString filter = png_filter;
  QString name = QFileDialog::getSaveFileName(
      this, tr("Save Plot"), QString(), png_filter + QStringLiteral(";;") + pdf_filter, &filter);
  if (name.isEmpty()) return false;
  // "fig.v2" has neither ending and becomes "fig.v2.png" under the PNG filter; "fig.PDF" stays as
  // typed.
  if (!name.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive) &&
      !name.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
    name += filter == pdf_filter ? QStringLiteral(".pdf") : QStringLiteral(".png");
  return SaveToFile(name.toStdString(), log);
}

}  // namespace tavo
