#pragma once
// A 24-bit RGB colour. The plot keeps colours as plain values so that its
// model and the displays that choose colours need no paint device.

#include <cstdint>

namespace tavo {

struct Colour {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;

  friend bool operator==(const Colour&, const Colour&) = default;
};

}  // namespace tavo
