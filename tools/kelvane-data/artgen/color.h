#pragma once
// 8-bit colours used while drawing, and their conversion to the files' 5-5-5 pixels.
#include <algorithm>
#include <cstdint>

namespace kv::artgen {

struct Rgb {
  uint8_t r = 0, g = 0, b = 0;
  bool operator==(const Rgb&) const = default;
};

constexpr Rgb MakeRgb(int r, int g, int b) {
  return Rgb{uint8_t(std::clamp(r, 0, 255)), uint8_t(std::clamp(g, 0, 255)),
             uint8_t(std::clamp(b, 0, 255))};
}

// Brightness scaled by f (1 = unchanged).
inline Rgb Scale(Rgb c, float f) {
  return MakeRgb(int(c.r * f + 0.5f), int(c.g * f + 0.5f), int(c.b * f + 0.5f));
}

// a at t = 0, b at t = 1.
inline Rgb Mix(Rgb a, Rgb b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return MakeRgb(int(a.r + (b.r - a.r) * t + 0.5f), int(a.g + (b.g - a.g) * t + 0.5f),
                 int(a.b + (b.b - a.b) * t + 0.5f));
}

inline Rgb Grey(int v) { return MakeRgb(v, v, v); }

inline int Luma(Rgb c) { return (c.r * 299 + c.g * 587 + c.b * 114) / 1000; }

// 5-5-5 with 0 reserved for transparency: a colour that rounds to black becomes 1.
inline uint16_t To555(Rgb c) {
  uint16_t v = uint16_t(((c.r >> 3) << 10) | ((c.g >> 3) << 5) | (c.b >> 3));
  return v == 0 ? 1 : v;
}

inline Rgb From555(uint16_t p) {
  auto expand = [](int v) { return (v << 3) | (v >> 2); };
  return MakeRgb(expand((p >> 10) & 31), expand((p >> 5) & 31), expand(p & 31));
}

}  // namespace kv::artgen
