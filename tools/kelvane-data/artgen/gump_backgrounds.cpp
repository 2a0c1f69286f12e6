// The nine-part backgrounds that resizable windows are built from. A set at id n holds
// n + 0 top-left corner, + 1 top edge, + 2 top-right corner, + 3 left edge, + 4 centre,
// + 5 right edge, + 6 bottom-left, + 7 bottom edge, + 8 bottom-right. Edges and centre
// repeat seamlessly along their length.
#include <algorithm>
#include <cmath>

#include "draw.h"
#include "families.h"
#include "gump_ids.h"
#include "gump_style.h"

namespace kv::artgen {
namespace {

struct NinePartStyle {
  uint16_t first;
  Skin surface, frame;
  int corner;  // corner and frame width in pixels
  bool rivets;
  float surfaceLight = 1.0f;  // brightens the surface against its frame
};

constexpr int kTile = 32;  // edge length and centre size

void AddNinePart(ArtSet& set, const NinePartStyle& style) {
  const int c = style.corner, size = 2 * c + kTile;
  uint32_t seed = set.SeedFor(Family::Gump, style.first);
  Canvas whole(size, size);
  // Surface and frame both repeat every kTile pixels from the centre's corner.
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      int d = std::min({x, y, size - 1 - x, size - 1 - y});
      if (d >= c - 1) {
        whole.Set(x, y,
                  Scale(SkinAt(style.surface, x - c, y - c, seed, kTile), style.surfaceLight));
        continue;
      }
      float f = float(d) / float(c - 2);
      bool lit = x == d || y == d;
      Rgb col = SkinAt(style.frame, x - c, y - c, seed + 5, kTile);
      float light = lit ? 1.3f - 0.4f * f : 0.6f + 0.3f * f;
      if (d == 0) light = 0.35f;
      whole.Set(x, y, Scale(col, light));
    }
  // A shadow line inside the frame.
  for (int i = c - 1; i < size - c + 1; ++i) {
    whole.Set(i, c - 1, Scale(whole.At(i, c - 1), 0.55f));
    whole.Set(c - 1, i, Scale(whole.At(c - 1, i), 0.55f));
  }
  if (style.rivets)
    for (int cy : {c / 2, size - 1 - c / 2})
      for (int cx : {c / 2, size - 1 - c / 2})
        FillEllipse(whole, float(cx) + 0.5f, float(cy) + 0.5f, float(c) * 0.32f, float(c) * 0.32f,
                    [](int, int, float u, float v) {
                      return LitSphere(MakeRgb(214, 176, 80), u, v, 0.5f);
                    });
  const int cuts[4] = {0, c, c + kTile, size};
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) {
      Box b{cuts[col], cuts[row], cuts[col + 1], cuts[row + 1]};
      set.PutGump(uint16_t(style.first + row * 3 + col), whole.Crop(b));
    }
}

}  // namespace

void AddBackgroundGumps(ArtSet& set) {
  const NinePartStyle styles[] = {
      {kGumpBackParchment, Skin::Parchment, Skin::Wood, 14, true},
      {kGumpBackGrey, Skin::Stone, Skin::Stone, 10, false, 1.3f},
      {kGumpBackStone, Skin::Dark, Skin::Stone, 12, true},
      {kGumpBackDark, Skin::Dark, Skin::Dark, 10, false},
      {kGumpBackWood, Skin::Parchment, Skin::Wood, 12, false},
      {kGumpBackGold, Skin::Dark, Skin::Gold, 10, true},
      {kGumpBackLeather, Skin::Paper, Skin::Leather, 12, true},
      // Light enough for the menu's dark text.
      {kGumpDeathMenu, Skin::Parchment, Skin::Gold, 10, false},
  };
  for (const NinePartStyle& s : styles) AddNinePart(set, s);
}

}  // namespace kv::artgen
