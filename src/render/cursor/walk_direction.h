#pragma once
// Where a click would walk: the direction from the game area's centre toward a point,
// and the ellipse around the player inside which a step walks instead of running.
namespace kv::render {

// The direction 0..7 toward an offset from the centre in screen pixels (y down).
// North runs up and to the right on the screen, then clockwise in 45 degree sectors.
constexpr int WalkDirectionToward(int dx, int dy) {
  long ax = dx < 0 ? -long(dx) : long(dx);
  long ay = dy < 0 ? -long(dy) : long(dy);
  // tan(22.5 degrees) is about 0.414: within that slope of an axis the axis wins.
  if (ay * 1000 <= ax * 414) return dx >= 0 ? 1 : 5;
  if (ax * 1000 <= ay * 414) return dy >= 0 ? 3 : 7;
  if (dx > 0) return dy < 0 ? 0 : 2;
  return dy > 0 ? 4 : 6;
}

// About 213 pixels across and 160 up or down.
constexpr bool InsideWalkEllipse(int dx, int dy) { return 16L * dy * dy + 9L * dx * dx < 409601L; }

// The game area's centre: the middle of the 640 x 480 world view.
inline constexpr int kViewCentreX = 320;
inline constexpr int kViewCentreY = 240;

}  // namespace kv::render
