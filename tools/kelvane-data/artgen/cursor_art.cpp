/*
 * Draws the mouse cursors on 48-by-48 work canvases around a hot spot at the centre. Each shape is
 * then outlined, cropped, and marked in its first row and column to record the hot spot. Shapes
 * are built from polygons, lines, ellipses and rings. AddCursorArt stores the cursors as
 * consecutive static entries from kCursorFirst in a fixed order: war arrows far then near, the war
 * specials, the peace arrows, the peace specials, and last the flipped hourglass.
 */
#include <algorithm>
#include <cmath>

#include "cursor_art.h"
#include "draw.h"
#include "families.h"

namespace kv::artgen {
namespace {

struct Palette {
  Rgb fill, light, outline;
};
constexpr Palette kWar{MakeRgb(200, 44, 30), MakeRgb(250, 130, 90), MakeRgb(30, 10, 8)};
constexpr Palette kPeace{MakeRgb(222, 178, 56), MakeRgb(255, 238, 150), MakeRgb(40, 28, 8)};

constexpr int kWork = 48;  // drawing area; the hot spot starts at its centre
constexpr float kMid = 24.0f;

enum class Shape { Move, Pointer, Target, Busy, Write, Look, Forbidden, BusyFlipped };

// Rotates about the origin and then moves it to the centre, so the point (0, 0) always lands on
// the hot spot.
Pt Rotate(Pt p, float angle) {
  float c = std::cos(angle), s = std::sin(angle);
  return {kMid + p.x * c - p.y * s, kMid + p.x * s + p.y * c};
}

// An arrow whose tip lies on the hot spot and which points at `angle`.
void Arrow(Canvas& c, float angle, float length, const Palette& pal) {
  // The head is capped at 10 pixels and at half the length; for example, length 7 gives a head of
  // 3.5.
  float head = std::min(10.0f, length * 0.5f);
  // The outline points along +x with its tip at the origin, a shaft 5 pixels wide, and its tail at
  // -length.
  std::vector<Pt> pts = {
      Pt{0, 0},          Pt{-head, -head * 0.75f}, Pt{-head, -2.5f},       Pt{-length, -2.5f},
      Pt{-length, 2.5f}, Pt{-head, 2.5f},          Pt{-head, head * 0.75f}};
  for (Pt& p : pts) p = Rotate(p, angle);
  FillPolygon(c, std::span<const Pt>(pts), [&](int x, int y) {
    // Lighter toward the upper left.
    float f = ((float(x) - kMid) * -0.3f + (float(y) - kMid) * -0.3f) / length;
    // The offset of 0.3 and the clamp keep every pixel between fully fill and 70 percent of the
    // way to light.
    return Mix(pal.fill, pal.light, std::clamp(f + 0.3f, 0.0f, 0.7f));
  });
}

void Pointer(Canvas& c, const Palette& pal) {
  // The pointer's tip is at the hot spot and its body extends down and to the right.
  const Pt pts[] = {{kMid, kMid},          {kMid, kMid + 17},      {kMid + 4, kMid + 13},
                    {kMid + 7, kMid + 20}, {kMid + 10, kMid + 19}, {kMid + 7, kMid + 12},
                    {kMid + 12, kMid + 12}};
  FillPolygon(c, std::span<const Pt>(pts),
              [&](int x, int) { return Mix(pal.light, pal.fill, (float(x) - kMid) / 12.0f); });
}

void Ring(Canvas& c, float r, float width, Rgb colour) {
  for (int y = 0; y < kWork; ++y)
    for (int x = 0; x < kWork; ++x) {
      // Measures from the pixel centre; any pixel within half the width of radius r is set with a
      // hard edge.
      float d = std::hypot(float(x) + 0.5f - kMid, float(y) + 0.5f - kMid);
      if (std::fabs(d - r) < width * 0.5f) c.Set(x, y, colour);
    }
}

void Hourglass(Canvas& c, bool flipped) {
  Rgb glass = MakeRgb(200, 220, 230), sand = MakeRgb(230, 200, 120), wood = MakeRgb(110, 70, 36);
  FillPolygon(c,
              {Pt{kMid - 6, kMid - 9}, Pt{kMid + 6, kMid - 9}, Pt{kMid + 1, kMid},
               Pt{kMid + 6, kMid + 9}, Pt{kMid - 6, kMid + 9}, Pt{kMid - 1, kMid}},
              glass);
  // The flipped variant moves the top sand's base up from kMid-3 to kMid-7 and the bottom pile's
  // apex up from kMid+7 to kMid+4.
  float top = flipped ? kMid - 7 : kMid - 3, bottom = flipped ? kMid + 4 : kMid + 7;
  FillPolygon(c, {Pt{kMid - 4, top}, Pt{kMid + 4, top}, Pt{kMid, kMid - 1}}, sand);
  FillPolygon(c, {Pt{kMid - 5, kMid + 8}, Pt{kMid + 5, kMid + 8}, Pt{kMid, bottom}}, sand);
  // Wooden caps cover the glass's top and bottom edges.
  FillRect(c, int(kMid) - 8, int(kMid) - 11, int(kMid) + 9, int(kMid) - 8, wood);
  FillRect(c, int(kMid) - 8, int(kMid) + 8, int(kMid) + 9, int(kMid) + 11, wood);
}

void DrawShape(Canvas& c, Shape shape, const Palette& pal) {
  switch (shape) {
    case Shape::Move:
      // The four arrows are a quarter turn (π/2) apart, and every tip meets at the hot spot.
      for (int i = 0; i < 4; ++i) Arrow(c, float(i) * 1.5707963f, 7.0f, pal);
      for (int i = 0; i < 4; ++i) {
        Pt tip = Rotate(Pt{11, 0}, float(i) * 1.5707963f);
        Pt from = Rotate(Pt{2, 0}, float(i) * 1.5707963f);
        // Shafts reach from 2 to 11 pixels out along each arrow's direction.
        DrawLine(c, from, tip, pal.fill, 3.0f);
      }
      break;
    case Shape::Pointer:
      Pointer(c, pal);
      break;
    case Shape::Target:
      // Ticks from 4 to 12 pixels out cross the ring of radius 8.
      Ring(c, 8.0f, 2.2f, pal.fill);
      for (int i = 0; i < 4; ++i)
        DrawLine(c, Rotate(Pt{4, 0}, float(i) * 1.5707963f),
                 Rotate(Pt{12, 0}, float(i) * 1.5707963f), pal.fill, 2.0f);
      break;
    case Shape::Busy:
      Hourglass(c, false);
      break;
    case Shape::BusyFlipped:
      Hourglass(c, true);
      break;
    case Shape::Write:
      // A quill with its nib on the hot spot.
      FillPolygon(c,
                  {Pt{kMid, kMid}, Pt{kMid + 4, kMid - 2}, Pt{kMid + 18, kMid - 18},
                   Pt{kMid + 12, kMid - 20}, Pt{kMid + 2, kMid - 4}},
                  [&](int x, int) {
                    return Mix(MakeRgb(250, 250, 240), MakeRgb(200, 200, 190),
                               (float(x) - kMid) / 18.0f);
                  });
      DrawLine(c, Pt{kMid, kMid}, Pt{kMid + 3, kMid - 3}, MakeRgb(30, 30, 40), 1.5f);
      break;
    case Shape::Look:
      Ring(c, 6.5f, 2.5f, pal.fill);
      // A pale lens fills the ring, and the handle runs diagonally down and to the right.
      FillEllipse(c, kMid, kMid, 5.0f, 5.0f, MakeRgb(190, 220, 240));
      DrawLine(c, Pt{kMid + 5, kMid + 5}, Pt{kMid + 13, kMid + 13}, MakeRgb(110, 70, 36), 3.5f);
      break;
    case Shape::Forbidden:
      Ring(c, 8.0f, 3.0f, MakeRgb(210, 30, 30));
      DrawLine(c, Pt{kMid - 5.5f, kMid - 5.5f}, Pt{kMid + 5.5f, kMid + 5.5f}, MakeRgb(210, 30, 30),
               3.0f);
      break;
  }
}

// The picture with its markers: shape cropped, shifted by one, markers added.
Canvas Finish(Canvas& work, const Palette& pal) {
  // Outlining before measuring keeps the outline inside the crop.
  OutlineOutside(work, pal.outline);
  Box b = work.Bounds();
  // For example, with bounds starting at left 14, hx is 10; after the shift by one, the hot spot
  // sits at x 11.
  int hx = int(kMid) - b.left, hy = int(kMid) - b.top;  // hot spot inside the crop
  // One more column and row than the crop, so a hot spot on its edge keeps its markers.
  Canvas out(std::max(b.right, int(kMid) + 1) - b.left + 2,
             std::max(b.bottom, int(kMid) + 1) - b.top + 2);
  // The shift by one leaves row 0 and column 0 free for the markers.
  out.Blit(work.Crop(b), 1, 1);
  // Keep the shape itself off the marker row and column.
  for (int x = 0; x < out.Width(); ++x) out.Erase(x, 0);
  for (int y = 0; y < out.Height(); ++y) out.Erase(0, y);
  out.Set(hx, 0, pal.outline);
  // Green marks the hot spot's column in row 0, at hx + 1 after the shift, and its row in column
  // 0; an outline-coloured pixel sits just left of the column marker.
  out.Set(hx + 1, 0, MakeRgb(0, 255, 0));
  out.Set(0, hy + 1, MakeRgb(0, 255, 0));
  return out;
}

Canvas ArrowCursor(int direction, bool near, const Palette& pal) {
  // Direction 0 (north) points up and to the right on the screen, then clockwise.
  float angle = -0.7853982f + float(direction) * 0.7853982f;
  Canvas work(kWork, kWork);
  // Near arrows are shorter, 13 pixels against 20.
  Arrow(work, angle, near ? 13.0f : 20.0f, pal);
  return Finish(work, pal);
}

Canvas ShapeCursor(Shape shape, const Palette& pal) {
  Canvas work(kWork, kWork);
  DrawShape(work, shape, pal);
  return Finish(work, pal);
}

}  // namespace

void AddCursorArt(ArtSet& set) {
  const Shape specials[] = {Shape::Move,  Shape::Pointer, Shape::Target,   Shape::Busy,
                            Shape::Write, Shape::Look,    Shape::Forbidden};
  // The ids run on without gaps: 8 + 8 + 7 + 8 + 7 + 1 gives 39 entries.
  uint16_t id = kCursorFirst;
  for (int d = 0; d < 8; ++d) set.PutStatic(id++, ArrowCursor(d, false, kWar));
  for (int d = 0; d < 8; ++d) set.PutStatic(id++, ArrowCursor(d, true, kWar));
  for (Shape s : specials) set.PutStatic(id++, ShapeCursor(s, kWar));
  for (int d = 0; d < 8; ++d) set.PutStatic(id++, ArrowCursor(d, false, kPeace));
  for (Shape s : specials) set.PutStatic(id++, ShapeCursor(s, kPeace));
  // The last entry takes the current id without advancing it.
  set.PutStatic(id, ShapeCursor(Shape::BusyFlipped, kPeace));
}

}  // namespace kv::artgen
