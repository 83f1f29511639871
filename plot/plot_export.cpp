#include "plot/plot_export.h"

#include <QBuffer>
#include <QByteArray>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <algorithm>
#include <cctype>

#include "core/report_file.h"
#include "core/write_failure.h"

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

// The picture is made in memory and then put in place whole, so a full
// disk or a missing folder is reported by the file's name, and an older
// picture of the same name stays as it was.
bool SavePlotPng(const Plot& plot, const std::string& path, MessageLog& log) {
  if (NoImage(plot, path, log)) return false;
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (!plot.Image().save(&buffer, "PNG")) {
    LogWriteFailure(log, path);
    return false;
  }
  return ReplaceFileContents(path, bytes.toStdString(), log);
}

bool SavePlotPdf(const Plot& plot, const std::string& path, MessageLog& log) {
  if (NoImage(plot, path, log)) return false;
  QByteArray bytes;
  {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    // One point per image pixel: the page is the image, drawn as vectors.
    writer.setResolution(72);
    const QSizeF size(plot.Image().width(), plot.Image().height());
    writer.setPageLayout(
        QPageLayout(QPageSize(size, QPageSize::Point, QString(), QPageSize::ExactMatch),
                    QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    writer.setCreator(QStringLiteral("tavo"));
    plot.Render(writer);
  }
  return ReplaceFileContents(path, bytes.toStdString(), log);
}

bool SavePlot(const Plot& plot, const std::string& path, MessageLog& log) {
  if (EndsWithNoCase(path, ".png")) return SavePlotPng(plot, path, log);
  if (EndsWithNoCase(path, ".pdf")) return SavePlotPdf(plot, path, log);
  LogPrintf(log, "Can't save plot to %s: the name must end in .png or .pdf\n", path.c_str());
  return false;
}

}  // namespace tavo
