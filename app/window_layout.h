#pragma once
// The main window's client area, placed by hand in dialog units as the
// window was designed: the property sheet top left, the log and the
// progress bar under it, the plot on the right with its Copy and Save...
// buttons centred below it. The arrangement scales with the window's font
// (dialog_units.h); a resize places everything again.

#include <QScrollArea>
#include <QSize>

class QProgressBar;
class QPushButton;
class QTabWidget;

namespace tavo {

class LogBox;
class PlotWindow;

// A page taller than the other pages: where the window is too short to
// show it whole it scrolls, instead of making the window's least height
// more than a laptop screen; the sheet grows to show it whole where the
// window has the room. Its width always keeps room for the scroll bar, so
// that nothing moves sideways when the bar comes.
class ScrollingPage : public QScrollArea {
 public:
  explicit ScrollingPage(QWidget* page);
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 private:
  int BarWidth() const;
};

class WindowLayout {
 public:
  // The parts it places, children of client.
  struct Parts {
    QWidget* client = nullptr;
    QTabWidget* sheet = nullptr;
    LogBox* log = nullptr;
    QProgressBar* progress = nullptr;
    PlotWindow* plot = nullptr;
    QPushButton* copy = nullptr;
    QPushButton* save = nullptr;
  };

  explicit WindowLayout(const Parts& parts) : parts_(parts) {}

  // Small enough for a laptop screen, large enough that no page is cut off
  // (the Graphing page scrolls) and the plot keeps room for its labels, its
  // legend and the buttons below it.
  QSize MinimumClientSize() const;
  // The client area as the window opens: its described size, and tall
  // enough to show every page whole where the screen's room (the height
  // left for the client area) allows.
  QSize InitialClientSize(int screen_room) const;
  // Places every part for the client area's present size.
  void Place() const;

 private:
  QSize MinimumSheetSize() const;
  // The sheet, the log's least height and the margins.
  int LeftColumnHeight(int sheet_height) const;
  int LeftColumnWidth(int least) const;
  void PlaceLogAndProgress(int width) const;
  void PlacePlotAndButtons() const;

  Parts parts_;
};

}  // namespace tavo
