#pragma once
// Writing the plot to a file: ".png" saves the image as it stands, ".pdf"
// draws the stored picture afresh as vector graphics with the same drawing
// routine, page size equal to the image size in points.

#include <functional>
#include <string>

#include "plot/plot.h"
#include "tavo/message_log.h"

namespace tavo {

// The plot area of the main window at its initial size: 313 x 329 dialog
// units at the usual 1.5 and 1.625 pixels per unit.
inline constexpr int kDefaultPlotWidth = 470;
inline constexpr int kDefaultPlotHeight = 535;

// True when the file was written; otherwise a message in the log.
bool SavePlot(const Plot& plot, const std::string& path, MessageLog& log);

bool SavePlotPng(const Plot& plot, const std::string& path, MessageLog& log);
bool SavePlotPdf(const Plot& plot, const std::string& path, MessageLog& log);

// Any picture the same way: the image as PNG, or render (which draws the
// same picture on any device) as a PDF page of the image's size.
bool SavePicture(const QImage& image, const std::function<void(QPaintDevice&)>& render,
                 const std::string& path, MessageLog& log);

}  // namespace tavo
