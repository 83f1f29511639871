#pragma once
// The plot child window: a thin shell over a Plot. Painting copies the plot's
// image; a size change gives the plot a new image of the client size; Copy
// puts the image on the clipboard. Everything else is the Plot's.

#include <QWidget>
#include <string>

#include "plot/plot.h"
#include "tavo/message_log.h"

namespace tavo {

class PlotWindow : public QWidget {
  Q_OBJECT

 public:
  explicit PlotWindow(QWidget* parent = nullptr);

  Plot& GetPlot() { return plot_; }
  const Plot& GetPlot() const { return plot_; }

  // The image, client-sized, on the clipboard; the plot is unchanged. False
  // when there is no image or no clipboard.
  bool CopyToClipboard() const;
  // ".png" or ".pdf"; false, with a message in the log, when not written.
  bool SaveToFile(const std::string& path, MessageLog& log) const;
  // "Save...": asks for a file name (PNG or PDF), then SaveToFile. False
  // when the user cancels or the file is not written.
  bool SaveWithDialog(MessageLog& log);

 protected:
  void paintEvent(QPaintEvent* event) override;    // OnPaint
  void resizeEvent(QResizeEvent* event) override;  // OnSize

 private:
  Plot plot_;
};

}  // namespace tavo
