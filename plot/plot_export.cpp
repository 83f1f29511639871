/*
 * Turns a plot or another picture into PNG or PDF bytes in memory and hands them to
 * ReplaceFileContents, whose result becomes the caller's. The file name's ending picks the format.
 * A PNG encodes the existing image, while a PDF calls a render function and takes only the page
 * size from the image. The plot functions first refuse a plot without an image.
 */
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

// Compares backwards from the last character, so "Run.PNG" matches ".png". The length test keeps
// the comparison inside text, and the casts keep bytes above 127 from reaching tolower as negative
// values.
bool EndsWithNoCase(const std::string& text, const std::string& suffix) {
  if (text.size() < suffix.size()) return false;
  return std::equal(suffix.rbegin(), suffix.rend(), text.rbegin(), [](char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) ==
           std::tolower(static_cast<unsigned char>(b));
  });
}

// True means stop: the message is already logged.
bool NoImage(const Plot& plot, const std::string& path, MessageLog& log) {
  if (plot.HasImage()) return false;
  LogPrintf(log, "Can't save plot to %s: there is no plot image.\n", path.c_str());
  return true;
}

// The picture is made in memory and then put in place whole, so a full
// disk or a missing folder is reported by the file's name, and an older
// picture of the same name stays as it was.
bool SaveImagePng(const QImage& image, const std::string& path, MessageLog& log) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  // A null image fails here too, which matters to SavePicture, as it does not test for one.
  if (!image.save(&buffer, "PNG")) {
    LogWriteFailure(log, path);
    return false;
  }
  return ReplaceFileContents(path, bytes.toStdString(), log);
}

bool SaveRenderedPdf(QSize size, const std::function<void(QPaintDevice&)>& render,
                     const std::string& path, MessageLog& log) {
  // The inner block ends the writer before its buffer, and both before bytes is read, so the
  // document is complete by then.
  QByteArray bytes;
  {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    // One point per image pixel: the page is the image, drawn as vectors.
    writer.setResolution(72);
    // ExactMatch keeps the page from snapping to a similar standard size, and zero margins make
    // the device as large as the page: 470 by 535 pixels give 470 by 535 units.
    writer.setPageLayout(
        QPageLayout(QPageSize(QSizeF(size), QPageSize::Point, QString(), QPageSize::ExactMatch),
                    QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    writer.setCreator(QStringLiteral("tavo"));
    render(writer);
  }
  return ReplaceFileContents(path, bytes.toStdString(), log);
}

}  // namespace

bool SavePlotPng(const Plot& plot, const std::string& path, MessageLog& log) {
  if (NoImage(plot, path, log)) return false;
  return SaveImagePng(plot.Image(), path, log);
}

// Draws the model as it is now, so changes made since the last Redraw appear here but not in a
// PNG.
bool SavePlotPdf(const Plot& plot, const std::string& path, MessageLog& log) {
  if (NoImage(plot, path, log)) return false;
  return SaveRenderedPdf(
      plot.Image().size(), [&plot](QPaintDevice& device) { plot.Render(device); }, path, log);
}

bool SavePicture(const QImage& image, const std::function<void(QPaintDevice&)>& render,
                 const std::string& path, MessageLog& log) {
  if (EndsWithNoCase(path, ".png")) return SaveImagePng(image, path, log);
  if (EndsWithNoCase(path, ".pdf")) return SaveRenderedPdf(image.size(), render, path, log);
  LogPrintf(log, "Can't save plot to %s: the name must end in .png or .pdf\n", path.c_str());
  return false;
}

// The ending is tested before the image, so a wrong name is reported even for a plot without one.
bool SavePlot(const Plot& plot, const std::string& path, MessageLog& log) {
  if (EndsWithNoCase(path, ".png")) return SavePlotPng(plot, path, log);
  if (EndsWithNoCase(path, ".pdf")) return SavePlotPdf(plot, path, log);
  LogPrintf(log, "Can't save plot to %s: the name must end in .png or .pdf\n", path.c_str());
  return false;
}

}  // namespace tavo
