#pragma once
// Where the legend box sits: the OR of one horizontal and one vertical code
// inside the frame, or outside it.

#include <cstdint>

namespace tavo {

using LegendPosition = std::int32_t;

namespace legend {

inline constexpr LegendPosition kHorizontalMask = 0x30;
inline constexpr LegendPosition kLeft = 0x10;
inline constexpr LegendPosition kCentre = 0x20;
inline constexpr LegendPosition kRight = 0x30;
inline constexpr LegendPosition kVerticalMask = 0xC0;
inline constexpr LegendPosition kTop = 0x40;
inline constexpr LegendPosition kMiddle = 0x80;
inline constexpr LegendPosition kBottom = 0xC0;
// Right of the frame, level with its top; the frame narrows to make room.
// The horizontal and vertical codes beside it are kept but not used, so
// clearing this bit puts the legend back where the display had it.
inline constexpr LegendPosition kOutside = 0x100;

}  // namespace legend

}  // namespace tavo
