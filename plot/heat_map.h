#pragma once
// The heat map of a comparison: one similarity measure among assemblages as
// a square of coloured cells (row i, column j: the pair's similarity), 1 on
// the diagonal, with a colour scale and its legend. Rows and columns in
// input order or clustered (alike assemblages side by side). Each is
// labelled with its assemblage's name, shortened when long, up to
// kLabelledAssemblages; beyond that the cells shrink to pixels and the
// names are left out. Drawn on any paint device, so a PNG, a PDF and later
// the window show the same picture.

#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QRect>
#include <cstddef>
#include <string>
#include <vector>

#include "plot/colour.h"
#include "tavo/compare_result.h"
#include "tavo/measures.h"
#include "tavo/message_log.h"

namespace tavo {

inline constexpr std::size_t kLabelledAssemblages = 200;

struct HeatMap {
  std::string title;
  std::vector<std::string> names;  // in drawing order
  std::vector<double> values;      // names.size()^2, row-major, in [0, 1]; NaN: undefined
};

// Measure m of a comparison (its estimates, or its observed values), rows
// and columns in input order or in the average-linkage order of the
// distances 1 - similarity. m must be a reported similarity.
HeatMap HeatMapOf(const CompareResult& r, Measure m, bool observed, bool clustered);

// Where everything goes, in pixels.
struct HeatMapLayout {
  QSize size;
  QRect title;
  QRect grid;           // the cells
  QRect scale;          // the colour bar, 1 at the top
  QRect undefined;      // the swatch of undefined cells; empty when there are none
  int labelPixels = 0;  // font size of the names; 0: no names
  int labelWidth = 0;   // room for a name, which is shortened to fit
};

HeatMapLayout LayOutHeatMap(const HeatMap& map);

// The colour of a similarity (a perceptually even scale from dark violet at
// 0 to yellow at 1), and of an undefined one.
Colour HeatColour(double similarity);
inline constexpr Colour kUndefinedColour{200, 200, 200};

void PaintHeatMap(QPaintDevice& device, const HeatMap& map, const HeatMapLayout& layout);
// On white, scaled to fit an area of this size (the plot area's image, its
// PDF page) and centred in it.
void FitHeatMap(QPainter& painter, QSize area, const HeatMap& map);
QImage RenderHeatMap(const HeatMap& map);

// As a PNG or a PDF by the file name's ending; false, logged, otherwise.
bool SaveHeatMap(const HeatMap& map, const std::string& path, MessageLog& log);

}  // namespace tavo
