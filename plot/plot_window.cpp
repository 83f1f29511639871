#include "plot/plot_window.h"

#include <QClipboard>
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

void PlotWindow::CopyToClipboard() const {
  // No clipboard (or no image) is not worth a message: the user sees it.
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (clipboard == nullptr || !plot_.HasImage()) return;
  clipboard->setImage(plot_.Image().copy());
}

bool PlotWindow::SaveToFile(const std::string& path, MessageLog& log) const {
  return SavePlot(plot_, path, log);
}

}  // namespace tavo
