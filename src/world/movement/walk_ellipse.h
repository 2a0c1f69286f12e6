#pragma once
// The ellipse around the view's centre inside which a mouse-driven step walks and
// outside which it runs (about 213 pixels across and 160 up or down). The cursor's
// near and far arrows follow the same line.
namespace kv::world::movement {

inline constexpr long kWalkEllipseLimit = 409601;

// dx, dy: the cursor's hot spot less the view's centre point.
constexpr bool InsideWalkEllipse(int dx, int dy) {
  return 16L * dy * dy + 9L * dx * dx < kWalkEllipseLimit;
}

}  // namespace kv::world::movement
