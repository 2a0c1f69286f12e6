// The sign board that the sign window shows. Its pale writing panel reaches 18 pixels
// from the edges: it covers both the item area (30, 30)..(270, 170) that the container
// table gives this picture's number and the window's own 20-pixel text margin.
#include <algorithm>
#include <cmath>

#include "draw.h"
#include "families.h"
#include "gump_ids.h"
#include "gump_style.h"
#include "noise.h"

namespace kv::artgen {
namespace {

constexpr int kWidth = 300, kHeight = 200;
constexpr Box kWriting{18, 18, kWidth - 18, kHeight - 18};
constexpr int kCornerRadius = 12;

struct RimPoint {
  int depth = -1;           // pixels in from the board's rounded outline; -1 outside
  bool facesLight = false;  // on the top or left side, which the light reaches
};

RimPoint InBoard(int x, int y) {
  const int r = kCornerRadius;
  int cx = std::clamp(x, r, kWidth - 1 - r), cy = std::clamp(y, r, kHeight - 1 - r);
  float dx = float(x - cx), dy = float(y - cy);
  if (dx != 0.0f && dy != 0.0f) {
    float depth = float(r) - std::sqrt(dx * dx + dy * dy);
    if (depth < 0.0f) return {};
    return {int(depth), dx + dy < 0.0f};
  }
  int left = x, top = y, right = kWidth - 1 - x, bottom = kHeight - 1 - y;
  int depth = std::min({left, top, right, bottom});
  return {depth, depth == left || depth == top};
}

// Dark oak planks with a bevelled rim lit from the upper left.
void Board(Canvas& c, uint32_t seed) {
  constexpr int kRim = 4;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      RimPoint p = InBoard(x, y);
      if (p.depth < 0) continue;
      Rgb wood = Scale(SkinAt(Skin::Wood, x, y, seed, 128), 0.82f);
      if (p.depth < kRim) {
        float f = float(p.depth) / float(kRim - 1);
        wood = Scale(wood, p.facesLight ? 1.35f - 0.3f * f : 0.6f + 0.3f * f);
      }
      if (p.depth == 0) wood = Scale(wood, 0.45f);
      c.Set(x, y, wood);
    }
}

// The planed, sun-bleached panel the text is written on, sunk into the board.
void WritingPanel(Canvas& c, uint32_t seed) {
  const float w = float(kWriting.right - kWriting.left);
  FillRect(c, kWriting.left, kWriting.top, kWriting.right, kWriting.bottom, [&](int x, int y) {
    float fx = float(x - kWriting.left) / w;
    float grain = PeriodicFbm(fx * 0.25f, float(y) / 64.0f, 16, 3, seed);
    float streak = std::sin(float(y) * 0.7f + grain * 9.0f) * 0.5f + 0.5f;
    Rgb pale = Mix(MakeRgb(196, 168, 122), MakeRgb(228, 208, 166), grain);
    pale = Scale(pale, 0.97f + 0.04f * streak + 0.03f * LatticeHash(x, y, seed + 3));
    // Weathered darker toward the panel's edges.
    int e = std::min(
        {x - kWriting.left, y - kWriting.top, kWriting.right - 1 - x, kWriting.bottom - 1 - y});
    return e < 8 ? Scale(pale, 0.9f + 0.0125f * float(e)) : pale;
  });
  Box outer{kWriting.left - 3, kWriting.top - 3, kWriting.right + 3, kWriting.bottom + 3};
  Bevel(c, outer, 2, MakeRgb(46, 28, 14), MakeRgb(170, 124, 78), false);
  Bevel(c, Box{outer.left + 2, outer.top + 2, outer.right - 2, outer.bottom - 2}, 1,
        MakeRgb(96, 70, 44), MakeRgb(150, 120, 84));
}

// Iron nails in the rim, one in each corner and one in the middle of the long sides.
void Nails(Canvas& c) {
  constexpr float kIn = 8.0f, kRight = kWidth - 9.0f, kBottom = kHeight - 9.0f;
  const Pt spots[] = {{kIn, kIn},        {kRight, kIn},        {kIn, kBottom},
                      {kRight, kBottom}, {kWidth / 2.0f, kIn}, {kWidth / 2.0f, kBottom}};
  for (const Pt& p : spots)
    FillEllipse(c, p.x + 0.5f, p.y + 0.5f, 3.0f, 3.0f, [](int, int, float u, float v) {
      return LitSphere(MakeRgb(120, 116, 110), u, v, 0.35f);
    });
}

Canvas Sign(uint32_t seed) {
  Canvas c(kWidth, kHeight);
  Board(c, seed);
  WritingPanel(c, seed + 11);
  Nails(c);
  return c;
}

}  // namespace

void AddSignGumps(ArtSet& set) {
  set.PutGump(kGumpSign, Sign(set.SeedFor(Family::Gump, kGumpSign)));
}

}  // namespace kv::artgen
