// The spells' pictures: an icon for each of the 64 spells (shown on the spellbook's
// spell pages), and the scroll that carries each spell into a book. A circle has one
// colour; within it, the number of points on the star tells the spells apart.
#include <cmath>

#include "data/spell_table.h"
#include "draw.h"
#include "families.h"

namespace kv::artgen {
namespace {

constexpr int kIconSize = 40;
constexpr float kPi = 3.14159265f;

Rgb CircleColour(int circle) {
  static const Rgb kColours[data::kCircleCount] = {
      MakeRgb(70, 130, 200), MakeRgb(60, 160, 110), MakeRgb(200, 90, 40), MakeRgb(150, 80, 170),
      MakeRgb(190, 160, 50), MakeRgb(60, 150, 160), MakeRgb(180, 50, 60), MakeRgb(90, 90, 110)};
  return kColours[(circle - 1) % data::kCircleCount];
}

std::vector<Pt> Star(float cx, float cy, float outer, float inner, int points, float turn) {
  std::vector<Pt> pts;
  for (int i = 0; i < 2 * points; ++i) {
    const float r = i % 2 == 0 ? outer : inner;
    const float a = turn + kPi * float(i) / float(points) - kPi / 2;
    pts.push_back(Pt{cx + r * std::cos(a), cy + r * std::sin(a)});
  }
  return pts;
}

Canvas Icon(int spell) {
  Canvas c(kIconSize, kIconSize);
  const Rgb base = CircleColour(data::CircleOf(spell));
  const float mid = kIconSize / 2.0f;
  FillRect(c, 0, 0, kIconSize, kIconSize, [&](int x, int y) {
    const float d = std::hypot(float(x) + 0.5f - mid, float(y) + 0.5f - mid) / mid;
    return Scale(base, std::max(0.35f, 1.15f - 0.6f * d));
  });
  const int points = 3 + spell % data::kSpellsPerCircle;
  FillPolygon(c, Star(mid, mid, 15.0f, 6.5f, points, float(spell) * 0.37f), [&](int x, int y) {
    return Lit(MakeRgb(250, 236, 180), float(x) - mid, float(y) - mid, 30.0f);
  });
  FillEllipse(c, mid, mid, 3.0f, 3.0f, Scale(base, 0.6f));
  // A thin gilt frame.
  for (int i = 0; i < kIconSize; ++i) {
    for (int e : {0, kIconSize - 1}) {
      c.Set(i, e, MakeRgb(200, 170, 80));
      c.Set(e, i, MakeRgb(200, 170, 80));
    }
  }
  return c;
}

// A rolled parchment tied with a seal of the spell's circle.
Canvas Scroll(int spell) {
  Canvas c(30, 18);
  FillRect(c, 4, 4, 26, 14, [](int x, int y) {
    const float v = std::fabs(float(y) - 8.5f) / 5.0f;
    return Scale(MakeRgb(236, 222, 180), 1.05f - 0.3f * v + 0.01f * float(x % 3));
  });
  for (int end : {3, 26}) {
    FillEllipse(c, float(end) + 0.5f, 9.0f, 2.5f, 5.5f, MakeRgb(206, 190, 150));
  }
  FillEllipse(c, 15.0f, 9.0f, 3.5f, 3.5f, CircleColour(data::CircleOf(spell)));
  return c;
}

}  // namespace

void AddSpellArt(ArtSet& set) {
  for (int spell = 0; spell < data::kSpellCount; ++spell) {
    set.PutGump(uint16_t(data::kSpellIconArt + spell), Icon(spell));
    set.PutStatic(uint16_t(data::kSpellScrollGraphic + spell), Scroll(spell));
  }
}

}  // namespace kv::artgen
