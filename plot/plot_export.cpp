#include "plot/plot_export.h"

#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <algorithm>
#include <cctype>

namespace tavo {

namespace {

bool EndsWithNoCase(const std::string& text, const std::string& suffix) {
  if (text.size() < suffix.size()) return false;
  return std::equal(suffix.rbegin(), suffix.rend(), text.rbegin(), [](char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) ==
           std::tolower(static_cast<unsigned char>(b));
  });
}

bool NoImage(const Plot& plot, const std::string& path, MessageLog& log) {
  if (plot.HasImage()) return false;
  LogPrintf(log, "Can't save plot to %s: there is no plot image.\n", path.c_str());
  return true;
}

}  // namespace

bool SavePlotPng(const Plot& plot, const std::string& path, MessageLog& log) {
  if (NoImage(plot, path, log)) return false;
  if (!plot.Image().save(QString::fromStdString(path), "PNG")) {
    LogPrintf(log, "Can't write plot file %s\n", path.c_str());
    return false;
  }
  return true;
}

bool SavePlotPdf(const Plot& plot, const std::string& path, MessageLog& log) {
  if (NoImage(plot, path, log)) return false;
  const QString name = QString::fromStdString(path);
  {
    // QPdfWriter does not report a file it cannot open; try it first.
    QFile probe(name);
    if (!probe.open(QIODevice::WriteOnly)) {
      LogPrintf(log, "Can't write plot file %s\n", path.c_str());
      return false;
    }
  }
  QPdfWriter writer(name);
  // One point per image pixel: the page is the image, drawn as vectors.
  writer.setResolution(72);
  const QSizeF size(plot.Image().width(), plot.Image().height());
  writer.setPageLayout(
      QPageLayout(QPageSize(size, QPageSize::Point, QString(), QPageSize::ExactMatch),
                  QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
  writer.setCreator(QStringLiteral("tavo"));
  plot.Render(writer);
  return true;
}

bool SavePlot(const Plot& plot, const std::string& path, MessageLog& log) {
  if (EndsWithNoCase(path, ".png")) return SavePlotPng(plot, path, log);
  if (EndsWithNoCase(path, ".pdf")) return SavePlotPdf(plot, path, log);
  LogPrintf(log, "Can't save plot to %s: the name must end in .png or .pdf\n", path.c_str());
  return false;
}

}  // namespace tavo
