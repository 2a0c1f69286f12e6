// Items: containers, coins and goods, the spellbook, the corpse, and the picture of
// every wearable as it lies on the ground or in a pack.
#include <cmath>

#include "demo_ids.h"
#include "families.h"
#include "iso.h"
#include "materials.h"
#include "noise.h"

namespace kv::artgen {
namespace {

// One pattern serves all three visible faces, each scaled by its face brightness, so what (s, t)
// means differs per face as Iso::Box describes.
template <class Pattern>
void PatternBox(Iso& iso, V3 lo, V3 hi, Pattern pattern) {
  iso.Box(
      lo, hi, [&](float s, float t) { return Scale(pattern(s, t), kTopLight); },
      [&](float s, float t) { return Scale(pattern(s, t), kSouthLight); },
      [&](float s, float t) { return Scale(pattern(s, t), kEastLight); });
}

// Where the cell's middle ground point projects: Iso puts the cell's top corner at height - 43 and
// (0.5, 0.5, 0) lands 22 pixels lower, at height - 21.
Pt Centre(const Canvas& c) { return {float(c.Width()) * 0.5f, float(c.Height()) - 21.0f}; }

// A chest with a lid and metal bands, its long side along x (or along y).
Canvas Chest(bool alongY, Rgb wood, Rgb band, uint32_t seed) {
  Iso iso(48, 70);
  // The footprint is 0.7 by 0.4 of the cell, with the long side along x unless alongY; the body is
  // 4.5 z units (18 pixels) tall.
  V3 lo = alongY ? V3{0.3f, 0.15f, 0} : V3{0.15f, 0.3f, 0};
  V3 hi = alongY ? V3{0.7f, 0.85f, 4.5f} : V3{0.85f, 0.7f, 4.5f};
  auto body = [&](float s, float t) {
    Rgb c = Planks(alongY ? t : s, t * 5.0f + s, seed, wood);
    float along = alongY ? t : s;
    // Metal bands cover 0.15..0.25 and 0.75..0.85 along the long side.
    if (std::fabs(along - 0.2f) < 0.05f || std::fabs(along - 0.8f) < 0.05f) c = band;
    return c;
  };
  PatternBox(iso, lo, hi, body);
  // The lid sits on the body from z 4.5 to 6 with the same pattern brightened by 8%.
  PatternBox(iso, lo + V3{0, 0, 4.5f}, hi + V3{0, 0, 1.5f},
             [&](float s, float t) { return Scale(body(s, t), 1.08f); });
  // The lock point is on the middle of the long visible side at the lid line.
  Pt lock = iso.Project(alongY ? V3{0.7f, 0.5f, 4.5f} : V3{0.5f, 0.7f, 4.5f});
  FillRect(iso.canvas(), int(lock.x) - 1, int(lock.y) - 2, int(lock.x) + 2, int(lock.y) + 2,
           MakeRgb(220, 190, 90));
  return iso.canvas();
}

Canvas Crate(uint32_t seed, float size) {
  Iso iso(48, 70);
  // A centred square footprint of side `size` and height size·9 z units; size 0.75 spans
  // 0.125..0.875 and stands 6.75 units (27 pixels) high.
  float lo = 0.5f - size * 0.5f, hi = 0.5f + size * 0.5f, h = size * 9.0f;
  PatternBox(iso, V3{lo, lo, 0}, V3{hi, hi, h}, [&](float s, float t) {
    Rgb c = Planks(s, t * 4.0f, seed, MakeRgb(170, 130, 82));
    // The frame is a 10% border plus a diagonal brace where s ≈ t, drawn in darker planks.
    bool frame = s < 0.1f || s > 0.9f || t < 0.1f || t > 0.9f || std::fabs(s - t) < 0.07f;
    return frame ? Scale(c, 0.7f) : c;
  });
  return iso.canvas();
}

Canvas Basket(uint32_t seed) {
  Iso iso(44, 60);
  iso.Cylinder(V3{0.5f, 0.5f, 0}, 0.26f, 4.0f, [&](float u, float up, bool cap) {
    if (cap) return MakeRgb(90, 62, 34);
    // A checker of 16 columns across and 5 rows up gives the weave.
    bool weave = (int((u + 1.0f) * 8.0f) + int(up * 5.0f)) % 2 == 0;
    Rgb c = weave ? MakeRgb(196, 156, 96) : MakeRgb(160, 122, 70);
    // Brightness falls from 1.05 on the left edge (u = -1) to 0.65 on the right, times a small
    // hash-based variation.
    return Scale(c, (1.05f - 0.4f * (u + 1.0f) * 0.5f) *
                        (0.92f + 0.1f * LatticeHash(int(u * 20), int(up * 10), seed)));
  });
  return iso.canvas();
}

// A soft sack shape: backpack, bag or pouch.
Canvas Sack(float w, float h, Rgb leather, bool straps) {
  Canvas c(int(w) + 10, int(h) + 30);
  Pt base = Centre(c);
  // The body ellipse is centred 0.45·h above the base point, with a lit sphere shading.
  FillEllipse(c, base.x, base.y - h * 0.45f, w * 0.5f, h * 0.5f,
              [&](int, int, float u, float v) { return LitSphere(leather, u, v, 0.4f); });
  // The tied neck.
  FillEllipse(c, base.x, base.y - h * 0.92f, w * 0.16f, h * 0.12f,
              [&](int, int, float u, float v) { return LitSphere(Scale(leather, 0.85f), u, v); });
  // Straps are two dark lines down the front and a band across the middle.
  if (straps) {
    DrawLine(c, Pt{base.x - w * 0.2f, base.y - h * 0.85f},
             Pt{base.x - w * 0.25f, base.y - h * 0.1f}, Scale(leather, 0.55f), 1.5f);
    DrawLine(c, Pt{base.x + w * 0.2f, base.y - h * 0.85f},
             Pt{base.x + w * 0.25f, base.y - h * 0.1f}, Scale(leather, 0.55f), 1.5f);
    FillRect(c, int(base.x - w * 0.22f), int(base.y - h * 0.5f), int(base.x + w * 0.22f),
             int(base.y - h * 0.3f), Scale(leather, 0.75f));
  }
  DarkenRim(c, 0.6f);
  return c;
}

// Coins lying flat: a single one, a few, or a heap.
Canvas Coins(int kind, Rgb metal, Rng rng) {
  // kind 0 draws one coin, 1 draws four scattered coins, any other value a heap.
  Canvas c(40, 40);
  Pt base = Centre(c);
  auto coin = [&](float x, float y) {
    // A darker copy one pixel lower is drawn first as the coin's edge.
    FillEllipse(c, x, y + 1.0f, 4.0f, 2.6f, Scale(metal, 0.5f));
    FillEllipse(c, x, y, 4.0f, 2.6f, [&](int, int, float u, float v) {
      Rgb col = Scale(metal, 1.0f - 0.25f * u - 0.2f * v);
      // The outer ring of the face, where u² + v² exceeds 0.6, is darkened as a rim.
      return u * u + v * v > 0.6f ? Scale(col, 0.8f) : col;
    });
  };
  if (kind == 0) {
    coin(base.x, base.y - 2.0f);
  } else if (kind == 1) {
    for (int i = 0; i < 4; ++i) {
      // Drawn one at a time, in a fixed order: the art must not depend on the compiler.
      const float dy = rng.Between(-3, 3);
      const float dx = rng.Between(-6, 6);
      coin(base.x + dx, base.y - 2.0f + dy);
    }
  } else {
    for (int layer = 0; layer < 4; ++layer)
      for (int i = 0; i < 9 - 2 * layer; ++i) {
        float r = 9.0f - float(layer) * 2.2f;
        float a = rng.Between(0, 6.283f), d = rng.Between(0, r);
        // The vertical offset is halved so the scatter lies on a flattened ground ellipse.
        coin(base.x + std::cos(a) * d,
             base.y - 2.0f - float(layer) * 2.2f + std::sin(a) * d * 0.5f);
      }
  }
  return c;
}

Canvas Bread() {
  Canvas c(36, 40);
  Pt base = Centre(c);
  FillEllipse(c, base.x, base.y - 4.0f, 10.0f, 5.5f, [&](int, int, float u, float v) {
    Rgb crust = LitSphere(MakeRgb(196, 132, 60), u, v, 0.45f);
    // Adding 10 keeps the fmod argument positive for negative u, where fmod would give a negative
    // remainder; the scores are thin stripes on the upper crust.
    bool score = std::fabs(std::fmod(u * 2.5f + 10.0f, 1.0f) - 0.5f) < 0.06f && v < 0.2f;
    return score ? MakeRgb(236, 210, 150) : crust;
  });
  DarkenRim(c, 0.7f);
  return c;
}

Canvas Apple() {
  Canvas c(24, 34);
  Pt base = Centre(c);
  FillEllipse(c, base.x, base.y - 5.0f, 5.0f, 4.6f, [&](int, int, float u, float v) {
    return LitSphere(MakeRgb(200, 30, 30), u, v, 0.4f);
  });
  DrawLine(c, Pt{base.x, base.y - 9.0f}, Pt{base.x + 1.0f, base.y - 12.0f}, MakeRgb(80, 50, 20),
           1.0f);
  // A small green leaf beside the top of the stem.
  FillEllipse(c, base.x + 3.0f, base.y - 11.0f, 2.0f, 1.0f, MakeRgb(60, 130, 40));
  return c;
}

Canvas Arrows() {
  Canvas c(44, 40);
  Pt base = Centre(c);
  for (int i = 0; i < 5; ++i) {
    // Five arrows stacked 1.6 pixels apart, each running from lower left up to the right.
    float dy = float(i) * 1.6f - 3.0f;
    Pt tail{base.x - 14.0f, base.y + dy + 4.0f}, tip{base.x + 12.0f, base.y + dy - 6.0f};
    DrawLine(c, tail, tip, MakeRgb(170, 130, 80), 1.0f);
    FillPolygon(c,
                {Pt{tip.x, tip.y}, Pt{tip.x - 4.0f, tip.y - 0.5f}, Pt{tip.x - 3.0f, tip.y + 2.5f}},
                MakeRgb(150, 150, 160));
    FillPolygon(c, {tail, Pt{tail.x + 4.0f, tail.y - 3.5f}, Pt{tail.x + 5.0f, tail.y - 1.0f}},
                MakeRgb(230, 230, 220));
  }
  return c;
}

Canvas Log(uint32_t seed) {
  Canvas c(48, 40);
  Pt base = Centre(c);
  // The log runs from upper right to lower left, and its cut end is drawn at b.
  Pt a{base.x + 12.0f, base.y - 10.0f}, b{base.x - 12.0f, base.y + 0.0f};
  FillCapsule(c, a, b, 4.0f, 4.0f, [&](int x, int y, float, float s) {
    // Shading across the log peaks at s = -0.3 so one side reads as lit.
    return Scale(MakeRgb(100, 70, 44), (0.6f + 0.45f * (1.0f - std::fabs(s + 0.3f))) *
                                           (0.9f + 0.15f * LatticeHash(x / 2, y, seed)));
  });
  FillEllipse(c, b.x, b.y, 3.5f, 4.0f, [&](int, int, float u, float v) {
    float r = std::sqrt(u * u + v * v);
    // The outer 20% of the end is bark; inside, sin(r·12) makes rings.
    return r > 0.8f ? MakeRgb(90, 62, 40)
                    : Scale(MakeRgb(200, 160, 108), 0.9f + 0.1f * std::sin(r * 12.0f));
  });
  return c;
}

Canvas Ingot() {
  Iso iso(40, 50);
  Rgb iron = MakeRgb(150, 152, 162);
  iso.Box(V3{0.3f, 0.42f, 0}, V3{0.72f, 0.6f, 1.6f}, iron);
  // A smaller, brighter box on top gives the ingot its stepped shape.
  iso.Box(V3{0.34f, 0.45f, 1.6f}, V3{0.68f, 0.57f, 2.2f}, Scale(iron, 1.1f));
  return iso.canvas();
}

Canvas Pearl() {
  Canvas c(20, 30);
  Pt base = Centre(c);
  FillEllipse(c, base.x, base.y - 3.0f, 3.2f, 3.2f, [&](int, int, float u, float v) {
    Rgb col = LitSphere(MakeRgb(50, 46, 60), u, v, 0.5f);
    // A highlight disc of radius about 0.28 toward the upper left of the pearl.
    return (u + 0.4f) * (u + 0.4f) + (v + 0.4f) * (v + 0.4f) < 0.08f ? MakeRgb(230, 230, 240) : col;
  });
  return c;
}

// A garment lying flat: its outline, filled in the cloth colour and shaded.
template <class Shape>
Canvas Garment(int w, int h, Rgb cloth, Shape shape) {
  Canvas c(w + 8, h + 26);
  // oy puts 70% of the garment's height above the line Centre uses; a shirt with h 24 on a
  // 50-pixel canvas starts at row 12.
  float ox = 4.0f, oy = float(c.Height()) - 21.0f - float(h) * 0.7f;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      float u = (float(x) + 0.5f) / float(w), v = (float(y) + 0.5f) / float(h);
      if (!shape(u, v)) continue;
      // A sine ripple gives folds, and the 1.08 - 0.3·v factor darkens toward the hem.
      float fold = 0.9f + 0.12f * std::sin(u * 17.0f + v * 5.0f);
      c.Set(int(ox) + x, int(oy) + y, Scale(cloth, fold * (1.08f - 0.3f * v)));
    }
  DarkenRim(c, 0.6f);
  return c;
}

Canvas Shirt() {
  return Garment(30, 24, Grey(210), [](float u, float v) {
    bool body = u > 0.28f && u < 0.72f;
    // Sleeves narrow from full width at v = 0 to a half-width of 0.32 at v = 0.45, making a T with
    // sloping arms.
    bool sleeves = v < 0.45f && std::fabs(u - 0.5f) < 0.5f - v * 0.4f;
    // The collar is a notch cut from the top centre.
    bool collar = v < 0.1f && std::fabs(u - 0.5f) < 0.08f;
    return (body || sleeves) && !collar;
  });
}

Canvas Pants() {
  return Garment(20, 28, Grey(130), [](float u, float v) {
    bool waist = v < 0.25f && u > 0.1f && u < 0.9f;
    // Two legs with a gap between 0.46 and 0.54, joined by the waist band in the top quarter.
    bool legs = (u > 0.08f && u < 0.46f) || (u > 0.54f && u < 0.92f);
    return waist || legs;
  });
}

Canvas Robe() {
  return Garment(30, 34, Grey(150), [](float u, float v) {
    // The robe flares from half-width 0.18 at the top to 0.48 at the hem.
    float half = 0.18f + v * 0.3f;
    bool body = std::fabs(u - 0.5f) < half;
    bool sleeves = v > 0.1f && v < 0.4f && std::fabs(u - 0.5f) < 0.5f;
    return body || sleeves;
  });
}

Canvas Boots() {
  Canvas c(34, 40);
  Pt base = Centre(c);
  Rgb leather = MakeRgb(96, 62, 36);
  for (int i = 0; i < 2; ++i) {
    // Two boots 10 pixels apart, each a shaft rectangle with a foot ellipse toward the right.
    float x = base.x - 6.0f + float(i) * 10.0f;
    FillRect(c, int(x) - 3, int(base.y) - 14, int(x) + 3, int(base.y) - 2,
             [&](int px, int) { return Scale(leather, 1.1f - 0.08f * float(px - int(x))); });
    FillEllipse(c, x + 3.0f, base.y - 2.0f, 6.0f, 2.5f,
                [&](int, int, float u, float v) { return LitSphere(leather, u, v); });
  }
  DarkenRim(c, 0.6f);
  return c;
}

// Grey cloth, so that the item's hue shows.
Canvas CapItem() {
  Canvas c(30, 24);
  Pt base = Centre(c);
  const Rgb cloth = Grey(170);
  FillEllipse(c, base.x, base.y - 3.0f, 10.0f, 7.0f,
              [&](int, int, float u, float v) { return LitSphere(cloth, u, v); });
  // The brim is a flatter, darker ellipse below the crown.
  FillEllipse(c, base.x, base.y + 3.0f, 13.0f, 3.0f,
              [&](int, int, float u, float v) { return Scale(LitSphere(cloth, u, v), 0.8f); });
  DarkenRim(c, 0.6f);
  return c;
}

Canvas HairTuft(bool beard) {
  Canvas c(24, 30);
  Pt base = Centre(c);
  Rgb hair = Grey(120);
  for (int i = 0; i < 12; ++i) {
    // Twelve strands fan from -1.2 to 1.0 rad; a beard starts lower and its strands are shorter.
    float a = -1.2f + float(i) * 0.2f;
    Pt from{base.x, base.y - (beard ? 2.0f : 6.0f)};
    DrawLine(c, from, Pt{from.x + std::sin(a) * 8.0f, from.y - std::cos(a) * (beard ? 5.0f : 8.0f)},
             Scale(hair, 0.8f + 0.04f * float(i % 5)), 1.0f);
  }
  return c;
}

Canvas Sword() {
  Canvas c(48, 40);
  Pt base = Centre(c);
  Pt hilt{base.x - 12.0f, base.y + 2.0f}, tip{base.x + 15.0f, base.y - 11.0f};
  FillCapsule(c, Pt{hilt.x + 4.0f, hilt.y - 2.0f}, tip, 1.8f, 0.6f, [](int, int, float, float s) {
    // The blade's s < 0 half is light and the other half darker, giving it an edge.
    return s < 0 ? MakeRgb(226, 228, 236) : MakeRgb(150, 152, 164);
  });
  // The crossguard crosses the blade near the hilt, with the grip and pommel drawn after it.
  DrawLine(c, Pt{hilt.x + 2.0f, hilt.y - 6.0f}, Pt{hilt.x + 6.0f, hilt.y + 2.0f},
           MakeRgb(200, 170, 70), 2.0f);
  DrawLine(c, hilt, Pt{hilt.x + 4.0f, hilt.y - 2.0f}, MakeRgb(90, 50, 30), 2.0f);
  FillEllipse(c, hilt.x - 1.0f, hilt.y + 0.5f, 1.6f, 1.6f, MakeRgb(200, 170, 70));
  return c;
}

Canvas Axe() {
  Canvas c(48, 44);
  Pt base = Centre(c);
  Pt foot{base.x - 14.0f, base.y + 2.0f}, head{base.x + 12.0f, base.y - 12.0f};
  DrawLine(c, foot, head, MakeRgb(130, 92, 54), 2.2f);
  FillPolygon(c,
              {Pt{head.x - 3, head.y - 1}, Pt{head.x + 4, head.y - 9}, Pt{head.x + 9, head.y - 3},
               Pt{head.x + 6, head.y + 5}, Pt{head.x + 1, head.y + 4}},
              [&](int x, int y) {
                // The head darkens by 0.04 per pixel to the right of the haft's end.
                return Scale(MakeRgb(170, 172, 184),
                             1.1f - 0.04f * float(x - int(head.x)) + 0.0f * float(y));
              });
  return c;
}

Canvas TorchItem() {
  Canvas c(36, 40);
  Pt base = Centre(c);
  Pt a{base.x - 10.0f, base.y + 2.0f}, b{base.x + 8.0f, base.y - 8.0f};
  DrawLine(c, a, b, MakeRgb(110, 76, 44), 2.5f);
  // A dark knob at the upper end stands for the unlit head.
  FillEllipse(c, b.x, b.y, 3.0f, 3.0f, MakeRgb(60, 40, 30));
  return c;
}

Canvas Spellbook(Rgb cover) {
  Iso iso(40, 50);
  iso.Box(V3{0.3f, 0.35f, 0}, V3{0.7f, 0.65f, 1.6f}, MakeRgb(230, 224, 200));
  // The cover is slightly larger than the page block and carries a diamond emblem where |s - 0.5|
  // + |t - 0.5| < 0.18.
  PatternBox(iso, V3{0.28f, 0.33f, 1.6f}, V3{0.72f, 0.67f, 2.2f}, [&](float s, float t) {
    bool emblem = std::fabs(s - 0.5f) + std::fabs(t - 0.5f) < 0.18f;
    return emblem ? MakeRgb(220, 190, 80) : cover;
  });
  return iso.canvas();
}

Canvas Board(bool chess) {
  Iso iso(48, 50);
  iso.Box(V3{0.12f, 0.12f, 0}, V3{0.88f, 0.88f, 0.8f}, MakeRgb(110, 74, 44));
  // The playing surface is inset from the board's edge and set just above its top at 0.8.
  iso.Face(V3{0.16f, 0.16f, 0.81f}, V3{0.68f, 0, 0}, V3{0, 0.68f, 0}, [&](float s, float t) {
    if (chess)
      return ((int(s * 8) + int(t * 8)) % 2) ? MakeRgb(230, 214, 170) : MakeRgb(90, 56, 30);
    // point is 0 at the centre of each of six columns and 1 at their edges, so the triangles below
    // have their tips on column centres.
    float point = std::fabs(std::fmod(s * 6.0f, 1.0f) - 0.5f) * 2.0f;
    // Points grow in from both long edges and reach at most 0.45, leaving a strip down the middle.
    bool spike = (t < 0.45f && t < (1.0f - point) * 0.45f) ||
                 (t > 0.55f && 1.0f - t < (1.0f - point) * 0.45f);
    if (spike) return (int(s * 6) % 2) ? MakeRgb(170, 40, 40) : MakeRgb(230, 220, 190);
    return MakeRgb(60, 100, 60);
  });
  return iso.canvas();
}

Canvas DisplayCase(uint32_t seed) {
  Iso iso(48, 90);
  PatternBox(iso, V3{0.1f, 0.2f, 0}, V3{0.9f, 0.8f, 7.0f},
             [&](float s, float t) { return Planks(s, t * 7.0f, seed, MakeRgb(120, 80, 48)); });
  // Glass top with a glint.
  iso.Box(
      V3{0.12f, 0.22f, 7.0f}, V3{0.88f, 0.78f, 10.0f},
      [&](float s, float t) {
        // A bright diagonal band where s ≈ t reads as a glint on the glass.
        return std::fabs(s - t) < 0.06f ? MakeRgb(220, 235, 245) : MakeRgb(120, 150, 160);
      },
      [&](float s, float) { return s < 0.1f ? MakeRgb(200, 220, 230) : MakeRgb(96, 124, 136); },
      [&](float, float) { return MakeRgb(80, 104, 116); });
  return iso.canvas();
}

// The corpse: a covered body lying along y.
Canvas Corpse() {
  Canvas c(60, 50);
  Pt base = Centre(c);
  Pt head{base.x + 12.0f, base.y - 10.0f}, feet{base.x - 14.0f, base.y + 4.0f};
  FillCapsule(c, feet, head, 7.0f, 6.0f, [](int, int, float t, float s) {
    // A sine ripple along the body gives the cover folds; shading across it peaks at s = -0.3.
    return Scale(MakeRgb(120, 110, 96),
                 0.7f + 0.35f * (1.0f - std::fabs(s + 0.3f)) + 0.05f * std::sin(t * 20.0f));
  });
  // The head is just beyond the capsule's head end.
  FillEllipse(c, head.x + 4.0f, head.y - 2.0f, 4.5f, 4.0f,
              [](int, int, float u, float v) { return LitSphere(MakeRgb(196, 160, 130), u, v); });
  DarkenRim(c, 0.6f);
  return c;
}

// The markers the client hides unless asked to show them: a flat cross on the cell.
Canvas NoDrawMarker() {
  Iso iso(44, 44);
  Rgb mark = MakeRgb(200, 60, 200);
  // Two flat boxes, one along y and one along x, cross at the cell's centre.
  iso.Box(V3{0.45f, 0.1f, 0}, V3{0.55f, 0.9f, 0.5f}, mark);
  iso.Box(V3{0.1f, 0.45f, 0}, V3{0.9f, 0.55f, 0.5f}, mark);
  return iso.canvas();
}

}  // namespace

void AddItemArt(ArtSet& set) {
  // Seeds are taken per static id, so an item's texture stays fixed across runs.
  auto seed = [&](uint16_t id) { return set.SeedFor(Family::Static, id); };
  // Every picture is trimmed before it is stored.
  auto put = [&](uint16_t id, const Canvas& c) { set.PutStatic(id, TrimStatic(c)); };
  Rgb oak = MakeRgb(146, 100, 58), dark = MakeRgb(100, 66, 40), iron = MakeRgb(80, 82, 90),
      gold = MakeRgb(200, 170, 80);

  put(demo::kStaticBasket, Basket(seed(demo::kStaticBasket)));
  put(0x0E7A, Basket(seed(0x0E7A)));
  put(demo::kStaticWoodenBox, Crate(seed(demo::kStaticWoodenBox), 0.5f));
  put(0x0E7D, Crate(seed(0x0E7D), 0.5f));
  // All six crate ids share one seed and differ only in size, 0.55 for 0x09A9 and 0.75 for the
  // rest.
  for (uint16_t id : {uint16_t(0x0E3C), uint16_t(0x0E3D), uint16_t(0x0E3E), uint16_t(0x0E3F),
                      uint16_t(0x09A9), uint16_t(0x0E7E)})
    put(id, Crate(seed(demo::kStaticCrate), id == 0x09A9 ? 0.55f : 0.75f));
  put(demo::kStaticMetalChest,
      Chest(false, MakeRgb(120, 120, 130), gold, seed(demo::kStaticMetalChest)));
  // Each chest's second id is the same chest turned along y, with the same seed so the wood
  // matches.
  put(uint16_t(demo::kStaticMetalChest + 1),
      Chest(true, MakeRgb(120, 120, 130), gold, seed(demo::kStaticMetalChest)));
  put(demo::kStaticWoodenChest, Chest(false, oak, iron, seed(demo::kStaticWoodenChest)));
  put(uint16_t(demo::kStaticWoodenChest + 1),
      Chest(true, oak, iron, seed(demo::kStaticWoodenChest)));
  put(0x09AB, Chest(false, MakeRgb(150, 150, 160), iron, seed(0x09AB)));
  put(0x0E7C, Chest(true, MakeRgb(150, 150, 160), iron, seed(0x09AB)));
  put(0x09A8, Chest(false, dark, gold, seed(0x09A8)));
  put(0x0E80, Chest(true, dark, gold, seed(0x09A8)));
  put(demo::kItemBankBox, Chest(false, dark, gold, seed(demo::kItemBankBox)));

  put(demo::kItemBackpack, Sack(22, 22, MakeRgb(130, 88, 50), true));
  put(demo::kItemBag, Sack(20, 18, MakeRgb(176, 148, 104), false));
  put(demo::kItemPouch, Sack(12, 12, MakeRgb(120, 80, 50), false));
  put(demo::kItemChessboard, Board(true));
  put(demo::kItemBackgammon, Board(false));
  put(demo::kItemDisplayCase, DisplayCase(seed(demo::kItemDisplayCase)));
  put(demo::kItemCorpse, Corpse());
  put(demo::kItemSpellbook, Spellbook(MakeRgb(120, 30, 40)));
  put(demo::kItemSpellbookOld, Spellbook(MakeRgb(60, 50, 110)));

  // Coin piles: graphic + 0, + 1, + 2 for one, a few and many coins.
  for (int k = 0; k < 3; ++k) {
    put(uint16_t(demo::kItemGoldCoin + k),
        Coins(k, MakeRgb(236, 196, 64), set.RngFor(Family::Static, demo::kItemGoldCoin + k)));
    put(uint16_t(demo::kItemSilverCoin + k),
        Coins(k, MakeRgb(200, 204, 214), set.RngFor(Family::Static, demo::kItemSilverCoin + k)));
  }
  put(demo::kItemBread, Bread());
  put(demo::kItemApple, Apple());
  put(demo::kItemArrow, Arrows());
  put(demo::kItemLog, Log(seed(demo::kItemLog)));
  put(demo::kItemIngot, Ingot());
  put(demo::kItemBlackPearl, Pearl());

  put(demo::kItemShirt, Shirt());
  put(demo::kItemPants, Pants());
  put(demo::kItemBoots, Boots());
  put(demo::kItemCap, CapItem());
  put(demo::kItemRobe, Robe());
  // The death shroud reuses the robe picture.
  put(demo::kItemDeathShroud, Robe());
  put(demo::kItemHair, HairTuft(false));
  put(demo::kItemBeard, HairTuft(true));
  put(demo::kItemSword, Sword());
  put(demo::kItemAxe, Axe());
  put(demo::kItemTorch, TorchItem());

  put(demo::kStaticNoDraw, NoDrawMarker());
  // Fills every id from first to last, both included.
  for (uint16_t id = demo::kStaticNoDrawFirst; id <= demo::kStaticNoDrawLast; ++id)
    put(id, NoDrawMarker());
}

}  // namespace kv::artgen
