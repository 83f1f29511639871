#include "app/window_layout.h"

#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <algorithm>

#include "app/dialog_units.h"
#include "app/log_box.h"
#include "plot/plot_window.h"

namespace tavo {
namespace {

// The window's client area, in dialog units.
constexpr int kClientWidth = 524;
constexpr int kClientHeight = 350;
// Pixels kept free right of the plot, between the plot and its buttons, and
// below the buttons.
constexpr int kPlotRightGap = 10;
constexpr int kButtonGap = 4;
constexpr int kBottomGap = 6;
// Below this the plot has no room for its labels and a legend.
constexpr int kMinPlotWidth = 260;
constexpr int kMinPlotHeight = 220;
// The log's longest lines, in characters of its fixed-pitch font: the
// widest table of the diversity summary (121), its margins and scroll bar.
constexpr int kLogColumns = 128;

}  // namespace

ScrollingPage::ScrollingPage(QWidget* page) {
  setWidget(page);
  setWidgetResizable(true);
  setFrameShape(QFrame::NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

QSize ScrollingPage::sizeHint() const { return widget()->sizeHint() + QSize(BarWidth(), 0); }

QSize ScrollingPage::minimumSizeHint() const {
  return QSize(widget()->minimumSizeHint().width() + BarWidth(), 0);
}

int ScrollingPage::BarWidth() const { return verticalScrollBar()->sizeHint().width(); }

QSize WindowLayout::MinimumSheetSize() const {
  return DialogUnits(parts_.client->font())
      .Rect(7, 7, 180, 237)
      .size()
      .expandedTo(parts_.sheet->minimumSizeHint());
}

int WindowLayout::LeftColumnHeight(int sheet_height) const {
  const DialogUnits du(parts_.client->font());
  return du.Y(7) + sheet_height + du.Y(12) + du.Y(87) + du.Y(7);
}

QSize WindowLayout::MinimumClientSize() const {
  const DialogUnits du(parts_.client->font());
  const QSize sheet = MinimumSheetSize();
  const int buttons = std::max(parts_.copy->sizeHint().height(), parts_.save->sizeHint().height());
  const int left_column = LeftColumnHeight(sheet.height());
  const int right_column = du.Y(7) + kMinPlotHeight + kButtonGap + buttons + kBottomGap;
  const int width = du.X(7) + sheet.width() + du.X(17) + kMinPlotWidth + kPlotRightGap;
  return QSize(width, std::max(left_column, right_column));
}

QSize WindowLayout::InitialClientSize(int screen_room) const {
  const DialogUnits du(parts_.client->font());
  QSize initial = QSize(du.X(kClientWidth), du.Y(kClientHeight)).expandedTo(MinimumClientSize());
  const int whole_pages = LeftColumnHeight(parts_.sheet->sizeHint().height());
  initial.setHeight(std::max(initial.height(), std::min(screen_room, whole_pages)));
  return initial;
}

// The left column's width: its least, and half of what the window has beyond
// its described width, so that a log of wide tables (the diversity
// summaries) shows a row on one line in a wide window; never more than the
// log's longest lines need, the plot taking the rest.
int WindowLayout::LeftColumnWidth(int least) const {
  const DialogUnits du(parts_.client->font());
  const int gained = std::max(0, parts_.client->width() - du.X(kClientWidth));
  const int widest =
      parts_.log->fontMetrics().horizontalAdvance(QString(kLogColumns, QLatin1Char('0')));
  return std::max(least, std::min(least + gained / 2, widest));
}

// The left column keeps its place: the sheet at least at its described size
// and never smaller than its pages need, taller where the window has room
// until the Graphing page shows whole, the log and the progress bar below
// it taking what height is left; the column shares the width the window
// gains with the plot. The plot takes all other room.
void WindowLayout::Place() const {
  const DialogUnits du(parts_.client->font());
  QSize sheet = MinimumSheetSize();
  const int room = parts_.client->height() - (LeftColumnHeight(sheet.height()) - sheet.height());
  sheet.setHeight(std::max(sheet.height(), std::min(room, parts_.sheet->sizeHint().height())));
  sheet.setWidth(LeftColumnWidth(sheet.width()));
  parts_.sheet->setGeometry(QRect(QPoint(du.X(7), du.Y(7)), sheet));
  PlaceLogAndProgress(sheet.width());
  PlacePlotAndButtons();
}

// The progress bar lies under the log, wide enough for its text.
void WindowLayout::PlaceLogAndProgress(int width) const {
  const DialogUnits du(parts_.client->font());
  const int log_top = parts_.sheet->geometry().bottom() + 1 + du.Y(12);
  const int column_height = std::max(du.Y(87), parts_.client->height() - du.Y(7) - log_top);
  const int bar_height = parts_.progress->sizeHint().height();
  const int log_height = column_height - du.Y(2) - bar_height;
  parts_.log->setGeometry(du.X(7), log_top, width, log_height);
  parts_.progress->setGeometry(du.X(7), log_top + log_height + du.Y(2), width, bar_height);
}

// The Copy and Save... buttons are centred below the plot at every size.
void WindowLayout::PlacePlotAndButtons() const {
  const DialogUnits du(parts_.client->font());
  const QSize copy = parts_.copy->sizeHint(), save = parts_.save->sizeHint();
  const int buttons = std::max(copy.height(), save.height());
  const int plot_left = parts_.sheet->geometry().right() + 1 + du.X(17);
  const int plot_top = du.Y(7);
  const int plot_bottom = parts_.client->height() - kBottomGap - buttons - kButtonGap;
  parts_.plot->setGeometry(plot_left, plot_top,
                           std::max(0, parts_.client->width() - kPlotRightGap - plot_left),
                           std::max(0, plot_bottom - plot_top));

  const int row_width = copy.width() + du.X(4) + save.width();
  const int row_left = parts_.plot->geometry().center().x() - row_width / 2;
  const int row_top = plot_bottom + kButtonGap;
  parts_.copy->setGeometry(row_left, row_top, copy.width(), buttons);
  parts_.save->setGeometry(row_left + copy.width() + du.X(4), row_top, save.width(), buttons);
}

}  // namespace tavo
