#pragma once
// The style word of a plot series: fill kind and bars bit for bars, line
// style, staircase and marker for curves, and the keep-axes bit that only
// matters while a series is being added.

#include <cstdint>

namespace tavo {

using SeriesStyle = std::uint32_t;

namespace style {

inline constexpr SeriesStyle kFillMask = 0x0007;
inline constexpr SeriesStyle kFillSolid = 0x0;
inline constexpr SeriesStyle kFillOpen = 0x1;
inline constexpr SeriesStyle kBars = 0x0008;
inline constexpr SeriesStyle kKeepAxes = 0x0020;
inline constexpr SeriesStyle kLineMask = 0x0700;
inline constexpr SeriesStyle kLineSolid = 0x000;
inline constexpr SeriesStyle kLineNone = 0x100;
inline constexpr SeriesStyle kLineDash = 0x300;
inline constexpr SeriesStyle kLineDot = 0x400;
inline constexpr SeriesStyle kLineDashDot = 0x500;
inline constexpr SeriesStyle kLineDashDotDot = 0x600;
inline constexpr SeriesStyle kStep = 0x0800;
inline constexpr SeriesStyle kMarkerMask = 0xF000;
inline constexpr SeriesStyle kMarkerPlus = 0x2000;
inline constexpr SeriesStyle kMarkerTick = 0x3000;
inline constexpr SeriesStyle kMarkerCross = 0x4000;
inline constexpr SeriesStyle kMarkerOctagon = 0x5000;

// What is kept of a style word when a series is stored: bits 0x10 to 0x80
// are cleared, and bars always carry the bars bit.
inline constexpr SeriesStyle kStoredCurveMask = 0xFF0F;
inline constexpr SeriesStyle kStoredBarsMask = 0xFF07;

}  // namespace style

// Pen styles in the order the line-style bits name them.
enum class PenStyle { kSolid, kDash, kDot, kDashDot, kDashDotDot, kNone };

// Hatch patterns of the fill kinds 2 to 7.
enum class Hatch { kBDiagonal, kCross, kDiagCross, kFDiagonal, kHorizontal, kVertical };

inline PenStyle LinePenStyle(SeriesStyle s) {
  switch (s & style::kLineMask) {
    case style::kLineNone:
      return PenStyle::kNone;
    case style::kLineDash:
      return PenStyle::kDash;
    case style::kLineDot:
      return PenStyle::kDot;
    case style::kLineDashDot:
      return PenStyle::kDashDot;
    case style::kLineDashDotDot:
      return PenStyle::kDashDotDot;
    default:
      return PenStyle::kSolid;
  }
}

inline bool IsBars(SeriesStyle s) { return (s & style::kBars) != 0; }
inline bool IsStep(SeriesStyle s) { return (s & style::kStep) != 0; }
inline bool HasLine(SeriesStyle s) { return (s & style::kLineMask) != style::kLineNone; }
inline SeriesStyle MarkerOf(SeriesStyle s) { return s & style::kMarkerMask; }
inline SeriesStyle FillKindOf(SeriesStyle s) { return s & style::kFillMask; }

// Fill kinds 2..7 are hatched; 0 and 1 are not.
inline bool IsHatched(SeriesStyle s) { return FillKindOf(s) >= 2; }
inline Hatch HatchOf(SeriesStyle s) { return static_cast<Hatch>(FillKindOf(s) - 2); }

}  // namespace tavo
