/*
 * Drives a shown plot window that holds one curve and checks the image it draws, then what reaches
 * the clipboard and the saved files. The image follows the window's client size, and copies and
 * PNG files must match it pixel for pixel. Saving reports through a MessageLog, whose text stays
 * empty on success and holds one exact message on failure. Files whose writing broke off are also
 * listed in the log by path.
 */
#include "plot/plot_window.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include "gui_application.h"
#include "plot/plot_export.h"
#include "plot/plot_geometry.h"
#include "tests/support/full_disk.h"

namespace tavo {
namespace {

class PlotWindowTest : public testing::GuiTest {
 protected:
  void SetUp() override {
    window_.resize(300, 200);
    window_.show();
    window_.GetPlot().AddCurve({1, 2, 3}, {1, 4, 9}, "squares", 0, Colour{255, 0, 0}, true);
  }
  PlotWindow window_;
};

TEST_F(PlotWindowTest, ResizeGivesTheImageTheClientSize) {
  EXPECT_EQ(window_.GetPlot().Image().size(), QSize(300, 200));
  window_.resize(420, 260);
  EXPECT_EQ(window_.GetPlot().Image().size(), QSize(420, 260));
  // The plot area ends 20 pixels short of the right edge (420 - 400) and 32 short of the bottom
  // (260 - 228), so a resize has to recompute the geometry as well as the image.
  EXPECT_EQ(window_.GetPlot().Model().Geometry().plotRect.right, 400);
  EXPECT_EQ(window_.GetPlot().Model().Geometry().plotRect.bottom, 228);
}

TEST_F(PlotWindowTest, CopyPutsOneImageOfTheClientSizeOnTheClipboard) {
  const QImage before = window_.GetPlot().Image().copy();
  window_.CopyToClipboard();
  const QImage copied = QGuiApplication::clipboard()->image();
  EXPECT_EQ(copied.size(), QSize(300, 200));
  // QImage comparison also compares pixel formats, and the clipboard may hand back another one, so
  // the copy is converted first.
  EXPECT_EQ(copied.convertToFormat(QImage::Format_RGB32), before);
  EXPECT_EQ(window_.GetPlot().Image(), before);
}

TEST_F(PlotWindowTest, SavesPngAndPdfOfTheImageSize) {
  QTemporaryDir dir;
  MessageLog log;
  const std::string png = QDir(dir.path()).filePath("plot.png").toStdString();
  ASSERT_TRUE(window_.SaveToFile(png, log));
  QImage loaded(QString::fromStdString(png));
  EXPECT_EQ(loaded.convertToFormat(QImage::Format_RGB32), window_.GetPlot().Image());

  // The upper-case ending shows that the file kind is chosen without regard to case.
  const QString pdf = QDir(dir.path()).filePath("plot.PDF");
  ASSERT_TRUE(window_.SaveToFile(pdf.toStdString(), log));
  QFile file(pdf);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray bytes = file.readAll();
  EXPECT_TRUE(bytes.startsWith("%PDF"));
  // The search text stops after the width: 300 pixels must become 300 PDF units across, while the
  // height is not compared.
  EXPECT_TRUE(bytes.contains("/MediaBox [0 0 300"));
  EXPECT_EQ(log.Text(), "");
}

TEST_F(PlotWindowTest, RefusesUnknownKindsAndUnwritablePlaces) {
  const struct {
    std::string path;
    std::string message;
  } cases[] = {
      {"plot.jpg", "Can't save plot to plot.jpg: the name must end in .png or .pdf\n"},
      {"/no/such/dir/p.png", "Error opening file '/no/such/dir/p.png' for writing.\n"},
      {"/no/such/dir/p.pdf", "Error opening file '/no/such/dir/p.pdf' for writing.\n"},
  };
  for (const auto& c : cases) {
    MessageLog log;
    EXPECT_FALSE(window_.SaveToFile(c.path, log)) << c.path;
    EXPECT_EQ(log.Text(), c.message);
  }
  // On a full disk the picture is named once and listed as not written;
  // the tmpfs only: the picture is put in place by a rename, which would
  // replace a link to /dev/full rather than write through it.
  FullFolder full(FullKind::kTmpfs);
  if (full.SkipReason().empty()) {
    full.Fill();
    for (const std::string name : {"p.png", "p.pdf"}) {
      const std::string path = full.PathFor(name);
      MessageLog log;
      EXPECT_FALSE(window_.SaveToFile(path, log)) << path;
      EXPECT_EQ(log.Text(), "Error writing file '" + path + "'.\n");
      EXPECT_EQ(log.UnwrittenFiles(), std::vector<std::string>{path});
    }
  }
  MessageLog log;
  // The name ends in .png, so the refusal comes from the default-built Plot having no image.
  EXPECT_FALSE(SavePlot(Plot(), "empty.png", log));
  EXPECT_EQ(log.Text(), "Can't save plot to empty.png: there is no plot image.\n");
}

}  // namespace
}  // namespace tavo
