#include "app/program_icon.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <cmath>

namespace tavo {
namespace {

// The icon in the plot's own colours: dark blue ground, a curve that
// saturates like a Michaelis-Menten fit, and its asymptote.
QPixmap DrawIcon(int size) {
  QPixmap pixmap(size, size);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  const double s = size;
  painter.setPen(QPen(QColor(192, 192, 255), s / 16));
  painter.setBrush(QColor(0, 0, 64));
  painter.drawRoundedRect(QRectF(s / 32, s / 32, s - s / 16, s - s / 16), s / 8, s / 8);

  painter.setPen(QPen(QColor(255, 255, 255), s / 24, Qt::DashLine));
  painter.drawLine(QPointF(s * 0.15, s * 0.25), QPointF(s * 0.85, s * 0.25));
  QPainterPath curve;
  for (int i = 0; i <= 20; ++i) {
    const double x = i / 20.0;
    const double y = 1.0 - std::exp(-3.5 * x);  // rises fast, then levels off
    const QPointF point(s * (0.15 + 0.7 * x), s * (0.85 - 0.6 * y));
    if (i == 0) {
      curve.moveTo(point);
    } else {
      curve.lineTo(point);
    }
  }
  painter.setPen(QPen(QColor(255, 255, 0), s / 10, Qt::SolidLine, Qt::RoundCap));
  painter.setBrush(Qt::NoBrush);
  painter.drawPath(curve);
  return pixmap;
}

}  // namespace

QIcon ProgramIcon() {
  QIcon icon;
  for (int size : {16, 32, 48, 64}) icon.addPixmap(DrawIcon(size));
  return icon;
}

}  // namespace tavo
