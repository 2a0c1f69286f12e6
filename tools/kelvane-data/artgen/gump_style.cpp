/*
 * Draws the shared window look from procedural materials. SkinAt returns a colour for any pixel of
 * a Skin, repeating every period pixels, and every other function here samples it. Panel fills the
 * whole canvas with a surface, then FrameSkin repaints the outer frameWidth rings, so the frame
 * overwrites the surface's edge. TextButton and GemButton draw one picture per ButtonState, so a
 * caller makes one call for each state it needs. Seeds are offset inside (+1 for grit, +7 for a
 * panel's frame) so that layers built from one caller seed still differ.
 */
#include "gump_style.h"

#include <algorithm>
#include <cmath>

#include "draw.h"
#include "noise.h"

namespace kv::artgen {

Rgb SkinAt(Skin skin, int x, int y, uint32_t seed, int period) {
  // Wraps into 0..period-1 for negative coordinates too: x -3 with period 256 gives 253. The
  // period must be positive.
  x = ((x % period) + period) % period;
  y = ((y % period) + period) % period;
  float fx = float(x) / float(period), fy = float(y) / float(period);
  float n = PeriodicFbm(fx, fy, std::max(2, period / 32), 3, seed);
  float grit = LatticeHash(x, y, seed + 1);
  switch (skin) {
    case Skin::Parchment:
      return Scale(Mix(MakeRgb(200, 172, 120), MakeRgb(236, 218, 170), n), 0.96f + 0.06f * grit);
    case Skin::Paper:
      return Scale(Mix(MakeRgb(226, 214, 186), MakeRgb(246, 238, 218), n), 0.97f + 0.04f * grit);
    case Skin::Stone:
      return Scale(Mix(MakeRgb(96, 94, 92), MakeRgb(150, 146, 140), n), 0.9f + 0.16f * grit);
    case Skin::Wood: {
      // Planks come out about 14 rows high: period 256 gives 256 / 18 = 14, and period 128 gives
      // 128 / 9 = 14. Below period 14 the divisor clamps to 1, so one plank spans the whole
      // period, with a minimum of 4 rows.
      int plankHeight = std::max(4, period / std::max(1, period / 14));
      float plank = std::floor(float(y) / float(plankHeight));
      float grain =
          std::sin(fx * 6.2831853f * float(std::max(1, period / 40)) + n * 9.0f + plank * 3.0f);
      Rgb c = Scale(MakeRgb(120, 80, 46),
                    0.85f + 0.2f * LatticeHash(int(plank), 0, seed) + 0.06f * grain);
      return y % plankHeight == 0 ? Scale(c, 0.6f) : c;
    }
    case Skin::Dark:
      return Scale(Mix(MakeRgb(30, 34, 44), MakeRgb(54, 60, 76), n), 0.95f + 0.08f * grit);
    case Skin::Leather:
      return Scale(Mix(MakeRgb(86, 54, 30), MakeRgb(128, 86, 50), n), 0.92f + 0.1f * grit);
    case Skin::Gold:
      return Mix(MakeRgb(150, 110, 40), MakeRgb(246, 214, 120), n);
  }
  return MakeRgb(255, 0, 255);
}

void FillSkin(Canvas& c, Box box, Skin skin, uint32_t seed) {
  bool burnt = skin == Skin::Parchment || skin == Skin::Paper;
  float w = float(box.right - box.left), h = float(box.bottom - box.top);
  FillRect(c, box.left, box.top, box.right, box.bottom, [&](int x, int y) {
    Rgb col = SkinAt(skin, x, y, seed);
    if (burnt) {
      // Dividing by the size here and multiplying by it again below leaves edge as the plain pixel
      // distance to the nearest side. Within 10 pixels the shade runs from 0.7 at the border
      // toward 0.97; for example, 3 pixels in gives 0.79.
      float ex = std::min(float(x - box.left), float(box.right - 1 - x)) / std::max(1.0f, w);
      float ey = std::min(float(y - box.top), float(box.bottom - 1 - y)) / std::max(1.0f, h);
      float edge = std::min(ex * w, ey * h);
      if (edge < 10.0f) col = Scale(col, 0.7f + 0.03f * edge);
    }
    return col;
  });
}

void FrameSkin(Canvas& c, Box box, Skin skin, int width, uint32_t seed) {
  for (int y = box.top; y < box.bottom; ++y)
    for (int x = box.left; x < box.right; ++x) {
      int d = std::min({x - box.left, y - box.top, box.right - 1 - x, box.bottom - 1 - y});
      if (d >= width) continue;
      Rgb col = SkinAt(skin, x, y, seed);
      // Lit outer top-left and inner bottom-right edges give the frame its depth.
      bool topLeft = (x - box.left) <= (box.right - 1 - x) ? (x - box.left == d) : false;
      // topLeft ends up true when the pixel's nearest side is the top, or the left for pixels in
      // the left half. The right and bottom strips are the shaded ones.
      topLeft = topLeft || (y - box.top == d);
      float f = float(d) / float(std::max(1, width - 1));
      // Lit strips fade from 1.25 at the outer edge to 0.9 at the inner edge, and shaded strips
      // rise from 0.65 to 1.0.
      float light = topLeft ? 1.25f - 0.35f * f : 0.65f + 0.35f * f;
      if (d == 0 || d == width - 1) light *= 0.6f;
      c.Set(x, y, Scale(col, light));
    }
}

void Inset(Canvas& c, Box box, Rgb fill) {
  FillRect(c, box.left, box.top, box.right, box.bottom, fill);
  Bevel(c, box, 1, Scale(fill, 0.45f), Scale(fill, 1.35f), false);
  Bevel(c, Box{box.left + 1, box.top + 1, box.right - 1, box.bottom - 1}, 1, Scale(fill, 0.7f),
        fill, false);
}

void GoldLine(Canvas& c, Box box) {
  Bevel(c, box, 1, MakeRgb(246, 214, 120), MakeRgb(150, 110, 40));
}

Canvas Panel(int w, int h, Skin surface, Skin frame, int frameWidth, uint32_t seed) {
  Canvas c(w, h);
  FillSkin(c, Box{0, 0, w, h}, surface, seed);
  if (frameWidth > 0) FrameSkin(c, Box{0, 0, w, h}, frame, frameWidth, seed + 7);
  return c;
}

Canvas TextButton(TextRenderer& text, int w, int h, std::string_view label, ButtonState state,
                  Skin skin) {
  Canvas c(w, h);
  // The fixed seed 17 gives every button of one skin the same texture, and the bevel shades below
  // sample that same texture at (0, 0).
  FillSkin(c, Box{0, 0, w, h}, skin, 17);
  bool down = state == ButtonState::Down;
  if (state == ButtonState::Hover)
    FillRect(c, 0, 0, w, h, [&](int x, int y) { return Scale(c.At(x, y), 1.2f); });
  if (down) FillRect(c, 0, 0, w, h, [&](int x, int y) { return Scale(c.At(x, y), 0.8f); });
  Bevel(c, Box{0, 0, w, h}, 1, MakeRgb(20, 16, 12), MakeRgb(20, 16, 12));
  // When pressed, the inner bevel swaps its light and dark shades (0.55 and 1.3 instead of 1.45
  // and 0.5), so the face reads as sunk.
  Bevel(c, Box{1, 1, w - 1, h - 1}, 2, Scale(SkinAt(skin, 0, 0, 17), down ? 0.55f : 1.45f),
        Scale(SkinAt(skin, 0, 0, 17), down ? 1.3f : 0.5f));
  int size = std::max(8, h - 12);
  FaceMetrics m = text.Metrics(Typeface::SerifBold, size);
  // Centres the span from ascent to descent: h 22 with ascent 8 and descent 2 gives baseline 14.
  // When pressed, the label moves one pixel right and one pixel down.
  int baseline = (h + m.ascent - m.descent) / 2 + (down ? 1 : 0);
  Rgb ink = state == ButtonState::Hover ? MakeRgb(255, 236, 150) : kGoldText;
  Rgb shadow = MakeRgb(16, 10, 6);
  text.DrawCentred(c, Typeface::SerifBold, size, w / 2 + (down ? 1 : 0), baseline, label, ink,
                   &shadow);
  return c;
}

Canvas GemButton(int diameter, ButtonState state, Rgb gem,
                 const std::function<void(Canvas&, float, float, float)>& icon) {
  Canvas c(diameter, diameter);
  float r = float(diameter) * 0.5f;
  // A gold ring around a domed gem.
  FillEllipse(c, r, r, r, r, [&](int, int, float u, float v) {
    return LitSphere(MakeRgb(200, 160, 70), u, v, 0.5f);
  });
  Rgb g = state == ButtonState::Hover  ? Scale(gem, 1.3f)
          : state == ButtonState::Down ? Scale(gem, 0.7f)
                                       : gem;
  FillEllipse(c, r, r, r - 3.0f, r - 3.0f, [&](int, int, float u, float v) {
    // Negating u and v lights the pressed gem from the opposite side.
    if (state == ButtonState::Down) return LitSphere(g, -u, -v, 0.45f);
    return LitSphere(g, u, v, 0.45f);
  });
  icon(c, r, r, r - 3.0f);
  OutlineOutside(c, MakeRgb(20, 14, 8));
  return Canvas(c);
}

}  // namespace kv::artgen
