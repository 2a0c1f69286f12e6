// Furniture, lamps and signs, stairs, the bridge, fences and the market awning.
#include <cmath>

#include "demo_ids.h"
#include "families.h"
#include "iso.h"
#include "materials.h"
#include "noise.h"

namespace kv::artgen {
namespace {

// Face shaders that run a pattern over a box's faces with the usual face light.
template <class Pattern>
void PatternBox(Iso& iso, V3 lo, V3 hi, Pattern pattern) {
  // Hands the same pattern to all three face shaders, each dimmed by one face-light factor, so the
  // box reads as solid.
  iso.Box(
      lo, hi, [&](float s, float t) { return Scale(pattern(s, t), kTopLight); },
      [&](float s, float t) { return Scale(pattern(s, t), kSouthLight); },
      [&](float s, float t) { return Scale(pattern(s, t), kEastLight); });
}

// Returns a closure holding seed and base by value, so it can be used after this call returns; t
// is stretched six times to give plank rows.
auto WoodPattern(uint32_t seed, Rgb base) {
  return [=](float s, float t) { return Planks(s, t * 6.0f, seed, base); };
}

// Heat is highest at the centre of the base and falls with height and with distance from the
// centre line. u = 0, up = 0 gives the pale yellow; up = 1 leaves heat 0.2.
Rgb Flame(float u, float up) {
  float heat = std::clamp(1.0f - up * 0.8f - std::fabs(u) * 0.5f, 0.0f, 1.0f);
  return Mix(MakeRgb(220, 70, 20), MakeRgb(255, 240, 150), heat);
}

// A five-point tongue of flame; each pixel's offset is measured in widths across and heights up
// from the base.
void DrawFlame(Canvas& c, Pt base, float width, float height) {
  FillPolygon(c,
              {Pt{base.x - width, base.y}, Pt{base.x - width * 0.4f, base.y - height * 0.6f},
               Pt{base.x, base.y - height}, Pt{base.x + width * 0.5f, base.y - height * 0.5f},
               Pt{base.x + width, base.y}},
              [&](int x, int y) {
                return Flame((float(x) + 0.5f - base.x) / width,
                             (base.y - float(y) - 0.5f) / height);
              });
}

Canvas Counter(uint32_t seed) {
  Iso iso(48, 80);
  // The body reaches 0.01 past both x edges so counters in a row meet without a seam.
  PatternBox(iso, V3{-0.01f, 0.22f, 0}, V3{1.01f, 0.78f, 5.2f}, [&](float s, float t) {
    Rgb c = Planks(s, t * 6.0f, seed, MakeRgb(120, 84, 50));
    // fmod(s * 2) < 0.06 draws a dark joint at s = 0 and s = 0.5, splitting the face into two
    // panels.
    return std::fmod(s * 2.0f, 1.0f) < 0.06f ? Scale(c, 0.6f) : c;  // panel joints
  });
  PatternBox(iso, V3{-0.02f, 0.18f, 5.2f}, V3{1.02f, 0.82f, 6.0f},
             WoodPattern(seed + 1, MakeRgb(160, 116, 72)));
  return iso.canvas();
}

Canvas Table(uint32_t seed) {
  Iso iso(48, 80);
  Rgb leg = MakeRgb(100, 70, 42);
  // Four legs at 0.14 and 0.8 on both axes hold a top from height 5.2 to 6.
  for (float x : {0.14f, 0.8f})
    for (float y : {0.14f, 0.8f}) iso.Box(V3{x, y, 0}, V3{x + 0.07f, y + 0.07f, 5.2f}, leg);
  PatternBox(iso, V3{0.06f, 0.06f, 5.2f}, V3{0.94f, 0.94f, 6.0f},
             WoodPattern(seed, MakeRgb(158, 114, 70)));
  return iso.canvas();
}

Canvas Chair(uint32_t seed) {
  Iso iso(44, 90);
  Rgb leg = MakeRgb(100, 70, 42);
  for (float x : {0.3f, 0.62f})
    for (float y : {0.3f, 0.62f}) iso.Box(V3{x, y, 0}, V3{x + 0.06f, y + 0.06f, 3.6f}, leg);
  PatternBox(iso, V3{0.28f, 0.28f, 3.6f}, V3{0.7f, 0.7f, 4.2f},
             WoodPattern(seed, MakeRgb(150, 108, 66)));
  // The back rises along the north edge.
  PatternBox(iso, V3{0.28f, 0.28f, 4.2f}, V3{0.7f, 0.33f, 10.0f},
             WoodPattern(seed + 1, MakeRgb(140, 100, 60)));
  return iso.canvas();
}

Canvas Bed(uint32_t seed) {
  Iso iso(48, 80);
  Rgb frame = MakeRgb(110, 76, 46);
  iso.Box(V3{0.04f, 0.04f, 0}, V3{0.96f, 0.96f, 3.0f}, frame);
  // Blanket over most of the bed, pillow at the head (north).
  PatternBox(iso, V3{0.08f, 0.3f, 3.0f}, V3{0.92f, 0.93f, 5.0f}, [&](float s, float t) {
    bool stripe = std::fmod(s * 6.0f, 1.0f) < 0.2f;
    Rgb c = stripe ? MakeRgb(170, 60, 50) : MakeRgb(140, 40, 40);
    return Scale(c, 0.92f + 0.1f * LatticeHash(int(s * 30), int(t * 30), seed));
  });
  iso.Box(V3{0.12f, 0.08f, 3.0f}, V3{0.88f, 0.3f, 5.0f}, MakeRgb(226, 222, 210));
  // Drawn after the blanket and pillow, at y 0..0.06 and up to height 9.
  iso.Box(V3{0.04f, 0.0f, 0}, V3{0.96f, 0.06f, 9.0f}, frame);  // headboard
  return iso.canvas();
}

Canvas Anvil(uint32_t seed) {
  Iso iso(48, 80);
  // A wooden stump, then an iron waist, face and horn stacked on it.
  PatternBox(iso, V3{0.3f, 0.3f, 0}, V3{0.7f, 0.7f, 3.5f},
             [&](float s, float t) { return Planks(s, t, seed, MakeRgb(110, 78, 50)); });
  Rgb iron = MakeRgb(74, 76, 84);
  iso.Box(V3{0.38f, 0.4f, 3.5f}, V3{0.62f, 0.6f, 4.5f}, iron);
  iso.Box(V3{0.22f, 0.36f, 4.5f}, V3{0.78f, 0.64f, 6.0f}, iron);
  iso.Box(V3{0.1f, 0.44f, 5.0f}, V3{0.22f, 0.56f, 6.0f}, iron);  // the horn
  return iso.canvas();
}

Canvas Forge(uint32_t seed) {
  Iso iso(52, 120);
  PatternBox(iso, V3{0.06f, 0.06f, 0}, V3{0.94f, 0.94f, 6.0f},
             [&](float s, float t) { return StoneBlocks(s, t * 6.0f, seed); });
  // Glowing coals in the hearth.
  iso.Face(V3{0.18f, 0.18f, 6.0f}, V3{0.64f, 0, 0}, V3{0, 0.64f, 0}, [&](float s, float t) {
    float n = LatticeHash(int(s * 12), int(t * 12), seed);
    return Mix(MakeRgb(150, 30, 10), MakeRgb(255, 200, 60),
               n * 0.8f + 0.2f * (1.0f - std::fabs(s - 0.5f) * 2.0f));
  });
  // The hood and chimney behind.
  PatternBox(iso, V3{0.1f, 0.06f, 6.0f}, V3{0.9f, 0.2f, 22.0f},
             [&](float s, float t) { return StoneBlocks(s, t * 16.0f, seed + 1); });
  // The flame is drawn on the canvas after all the boxes, so it stays over the hood.
  Pt fire = iso.Project(V3{0.5f, 0.5f, 6.0f});
  DrawFlame(iso.canvas(), fire, 6.0f, 12.0f);
  return iso.canvas();
}

Canvas LampPost(uint32_t) {
  Iso iso(44, 140);
  // Side shading darkens as u grows; caps are lit flat at 1.2.
  auto iron = [](float u, float, bool cap) { return Scale(kIron, cap ? 1.2f : 1.05f - 0.45f * u); };
  iso.Cylinder(V3{0.5f, 0.5f, 0}, 0.07f, 2.0f, iron);
  iso.Cylinder(V3{0.5f, 0.5f, 0}, 0.035f, 17.0f, iron);
  Pt lamp = iso.Project(V3{0.5f, 0.5f, 17.0f});
  Canvas& c = iso.canvas();
  // Lantern: glass box with a warm light, a dark cap.
  FillRect(c, int(lamp.x) - 5, int(lamp.y) - 14, int(lamp.x) + 6, int(lamp.y), [&](int x, int y) {
    float u = (float(x) - lamp.x) / 5.0f, v = (lamp.y - float(y)) / 14.0f;
    return Mix(MakeRgb(255, 236, 150), MakeRgb(230, 150, 50),
               std::fabs(u) * 0.6f + std::fabs(v - 0.5f) * 0.6f);
  });
  for (int x : {-5, 5})
    DrawLine(c, Pt{lamp.x + float(x), lamp.y}, Pt{lamp.x + float(x), lamp.y - 14.0f}, kIron, 1.5f);
  FillPolygon(c,
              {Pt{lamp.x - 8, lamp.y - 14}, Pt{lamp.x, lamp.y - 21}, Pt{lamp.x + 8, lamp.y - 14}},
              kIron);
  FillRect(c, int(lamp.x) - 6, int(lamp.y), int(lamp.x) + 7, int(lamp.y) + 2, kIron);
  return c;
}

Canvas WallTorch(uint32_t) {
  Iso iso(44, 80);
  Canvas& c = iso.canvas();
  // The bracket starts at y = -0.4, behind the cell, where a wall on the north side would be.
  Pt wall = iso.Project(V3{0.5f, -0.4f, 1.0f}), hand = iso.Project(V3{0.5f, 0.12f, 2.0f});
  DrawLine(c, wall, hand, kIron, 2.0f);
  Pt top = iso.Project(V3{0.5f, 0.12f, 5.0f});
  // The wooden handle starts three pixels below the bracket end and rises to the flame's base.
  DrawLine(c, Pt{hand.x, hand.y + 3}, top, MakeRgb(110, 76, 44), 2.5f);
  DrawFlame(c, top, 4.0f, 11.0f);
  return c;
}

enum class SignIcon { Sack, Tankard, Coins, Anvil };

Canvas HangingSign(SignIcon icon, uint32_t seed) {
  Iso iso(64, 130);
  // A beam along y long enough to reach a wall on either side of the cell.
  iso.Box(V3{0.46f, -0.45f, 16.0f}, V3{0.54f, 1.45f, 17.0f}, kTimber);
  Canvas& c = iso.canvas();
  for (float y : {0.22f, 0.78f})
    DrawLine(c, iso.Project(V3{0.5f, y, 16.0f}), iso.Project(V3{0.5f, y, 14.5f}), kIron, 1.0f);
  // The board hangs across the beam; its east face looks at the viewer.
  auto board = [&](float s, float t) {
    Rgb wood = Planks(t, s * 4.0f, seed, MakeRgb(150, 104, 60));
    // The board's outer 7 % across and 10 % up is a dark frame.
    bool edge = s < 0.07f || s > 0.93f || t < 0.1f || t > 0.9f;
    return edge ? MakeRgb(70, 46, 28) : wood;
  };
  // The east face uses a fixed 0.85 instead of the east light, so the painted face stays bright.
  iso.Box(
      V3{0.47f, 0.15f, 7.5f}, V3{0.53f, 0.85f, 14.5f},
      [&](float s, float t) { return board(s, t); },
      [&](float s, float t) { return Scale(board(s, t), kSouthLight); },
      [&](float s, float t) { return Scale(board(s, t), 0.85f); });
  // The trade's picture on the board's face.
  Pt mid = iso.Project(V3{0.53f, 0.5f, 11.0f});
  switch (icon) {
    case SignIcon::Sack:
      FillEllipse(c, mid.x, mid.y + 2, 5.5f, 5.0f, [&](int, int, float u, float v) {
        return LitSphere(MakeRgb(200, 170, 110), u, v);
      });
      FillRect(c, int(mid.x) - 2, int(mid.y) - 5, int(mid.x) + 3, int(mid.y) - 2,
               MakeRgb(150, 120, 70));
      break;
    case SignIcon::Tankard:
      FillRect(c, int(mid.x) - 4, int(mid.y) - 5, int(mid.x) + 3, int(mid.y) + 6,
               MakeRgb(190, 190, 200));
      FillRect(c, int(mid.x) - 4, int(mid.y) - 7, int(mid.x) + 3, int(mid.y) - 4,
               MakeRgb(250, 250, 240));
      DrawLine(c, Pt{mid.x + 3, mid.y - 3}, Pt{mid.x + 6, mid.y + 2}, MakeRgb(160, 160, 170), 1.5f);
      break;
    case SignIcon::Coins:
      for (int i = 0; i < 3; ++i)
        FillEllipse(c, mid.x - 3.0f + float(i) * 3.0f, mid.y + 3.0f - float(i) * 3.0f, 3.5f, 2.5f,
                    [&](int, int, float u, float v) {
                      return LitSphere(MakeRgb(240, 200, 60), u, v, 0.6f);
                    });
      break;
    case SignIcon::Anvil:
      FillRect(c, int(mid.x) - 6, int(mid.y) - 3, int(mid.x) + 6, int(mid.y), MakeRgb(60, 62, 70));
      FillRect(c, int(mid.x) - 2, int(mid.y), int(mid.x) + 2, int(mid.y) + 4, MakeRgb(60, 62, 70));
      FillRect(c, int(mid.x) - 4, int(mid.y) + 4, int(mid.x) + 4, int(mid.y) + 6,
               MakeRgb(60, 62, 70));
      break;
  }
  return c;
}

Canvas SignPost(uint32_t seed) {
  Iso iso(64, 110);
  // A post with two arms at different heights, one along x and one along y.
  iso.Box(V3{0.45f, 0.45f, 0}, V3{0.55f, 0.55f, 13.0f}, MakeRgb(110, 78, 48));
  auto board = [&](float s, float t) { return Planks(t, s * 3.0f, seed, MakeRgb(176, 136, 88)); };
  iso.Box(V3{0.1f, 0.47f, 9.5f}, V3{0.9f, 0.53f, 11.5f}, board, board, board);
  iso.Box(V3{0.47f, 0.1f, 6.5f}, V3{0.53f, 0.9f, 8.5f}, board, board, board);
  return iso.canvas();
}

Canvas NoticeBoard(Rng rng) {
  Iso iso(56, 120);
  Rgb post = MakeRgb(100, 70, 44);
  iso.Box(V3{0.12f, 0.46f, 0}, V3{0.2f, 0.54f, 16.0f}, post);
  iso.Box(V3{0.8f, 0.46f, 0}, V3{0.88f, 0.54f, 16.0f}, post);
  uint32_t seed = rng.Next();
  PatternBox(iso, V3{0.08f, 0.5f, 7.0f}, V3{0.92f, 0.56f, 16.0f},
             [&](float s, float t) { return Planks(s, t * 9.0f, seed, MakeRgb(150, 110, 70)); });
  // Notes pinned to the face.
  for (int i = 0; i < 5; ++i) {
    // Five notes at random places; y = 0.565 sits just in front of the board face at 0.56, so the
    // notes are not covered.
    float x0 = rng.Between(0.15f, 0.65f), z0 = rng.Between(8.0f, 13.0f);
    iso.Face(V3{x0, 0.565f, z0}, V3{0.18f, 0, 0}, V3{0, 0, 2.5f}, [&](float s, float t) {
      // fmod(t * 5) < 0.3 draws five ruled bands, kept clear of the note's side margins.
      bool line = std::fmod(t * 5.0f, 1.0f) < 0.3f && s > 0.15f && s < 0.85f;
      return line ? MakeRgb(120, 110, 100) : MakeRgb(236, 228, 204);
    });
  }
  return iso.canvas();
}

Canvas Barrel(uint32_t seed) {
  Iso iso(44, 80);
  iso.Cylinder(V3{0.5f, 0.5f, 0}, 0.3f, 8.0f, [&](float u, float up, bool cap) {
    if (cap) return Scale(MakeRgb(150, 108, 64), 1.05f - 0.2f * u);
    // Hoops sit at 15 % and 85 % of the height, and staves are bands of width 1/6 in u. bulge is 1
    // at mid-height and falls to 0.825 at the ends.
    bool hoop = std::fabs(up - 0.15f) < 0.05f || std::fabs(up - 0.85f) < 0.05f;
    float stave = LatticeHash(int((u + 1.0f) * 6.0f), 0, seed);
    Rgb c = hoop ? kIron : Scale(MakeRgb(140, 96, 56), 0.85f + 0.2f * stave);
    float bulge = 1.0f - 0.35f * std::fabs(up - 0.5f);
    return Scale(c, (1.05f - 0.5f * (u + 1.0f) * 0.5f) * bulge);
  });
  return iso.canvas();
}

// Shelves with books on the face toward +y (facingEast = false) or +x.
Canvas Bookcase(bool facingEast, uint32_t seed) {
  Iso iso(52, 44 + 4 * 20);
  V3 lo = facingEast ? V3{0.3f, 0.06f, 0} : V3{0.06f, 0.3f, 0};
  V3 hi = facingEast ? V3{0.7f, 0.94f, 18.0f} : V3{0.94f, 0.7f, 18.0f};
  const Rgb covers[] = {MakeRgb(140, 40, 40), MakeRgb(40, 70, 130), MakeRgb(50, 110, 60),
                        MakeRgb(160, 130, 60), MakeRgb(90, 50, 100)};
  auto front = [&](float s, float t) {
    float v = t * 18.0f;
    // Shelves repeat every 4.5 units and are 0.7 thick; s below 0.05 or above 0.95 is the side
    // frame.
    bool shelf = std::fmod(v, 4.5f) < 0.7f || s < 0.05f || s > 0.95f;
    if (shelf) return Planks(s, v, seed, MakeRgb(120, 82, 48));
    // 24 book columns across the face, and one row per shelf.
    int book = int(s * 24.0f), row = int(v / 4.5f);
    float h = std::fmod(v, 4.5f) - 0.7f;
    // Books stand 3 to 3.8 units above the shelf, by hash; the space above them is dark.
    if (h > 3.0f + LatticeHash(book, row, seed) * 0.8f)
      return MakeRgb(40, 28, 18);  // gap above the books
    // The cover colour is one of five, picked by hash; the first 18 % of each column is a darker
    // spine gap.
    Rgb c = covers[int(LatticeHash(book, row, seed + 1) * 5.0f) % 5];
    return std::fmod(s * 24.0f, 1.0f) < 0.18f ? Scale(c, 0.6f) : c;
  };
  auto side = [&](float s, float t) { return Planks(s, t * 18.0f, seed, MakeRgb(120, 82, 48)); };
  // The front pattern goes on the east face when facing +x, and on the south face otherwise; the
  // other faces show plain side planks.
  if (facingEast)
    iso.Box(
        lo, hi, [&](float s, float t) { return Scale(side(s, t), kTopLight); },
        [&](float s, float t) { return Scale(side(s, t), kSouthLight); },
        [&](float s, float t) { return Scale(front(s, t), 0.82f); });
  else
    iso.Box(
        lo, hi, [&](float s, float t) { return Scale(side(s, t), kTopLight); },
        [&](float s, float t) { return Scale(front(s, t), kSouthLight); },
        [&](float s, float t) { return Scale(side(s, t), kEastLight); });
  return iso.canvas();
}

// A chest of drawers (tall = false) or an armoire, facing +y or +x.
Canvas Drawers(bool facingEast, bool tall, Rgb wood, uint32_t seed) {
  float height = tall ? 19.0f : 9.0f;
  Iso iso(52, 44 + 4 * 22);
  V3 lo = facingEast ? V3{0.28f, 0.08f, 0} : V3{0.08f, 0.28f, 0};
  V3 hi = facingEast ? V3{0.72f, 0.92f, height} : V3{0.92f, 0.72f, height};
  auto front = [&](float s, float t) {
    Rgb c = Planks(s, t * height, seed, wood);
    float v = t * height;
    // The tall piece has a centre seam between two doors and a plinth below v = 1. Short chests
    // have a seam every 2.8 units.
    bool seam = tall ? std::fabs(s - 0.5f) < 0.02f || v < 1.0f : std::fmod(v, 2.8f) < 0.3f;
    // The tall piece has two knobs at height 10 beside the seam; a short chest has one knob 1.6
    // units into each drawer.
    bool knob = tall ? (std::fabs(s - 0.45f) < 0.03f || std::fabs(s - 0.55f) < 0.03f) &&
                           std::fabs(v - 10.0f) < 0.5f
                     : std::fabs(s - 0.5f) < 0.04f && std::fabs(std::fmod(v, 2.8f) - 1.6f) < 0.35f;
    if (knob) return MakeRgb(210, 180, 90);
    return seam ? Scale(c, 0.55f) : c;
  };
  auto side = [&](float s, float t) { return Planks(s, t * height, seed, wood); };
  if (facingEast)
    iso.Box(
        lo, hi, [&](float s, float t) { return Scale(side(s, t), kTopLight); },
        [&](float s, float t) { return Scale(side(s, t), kSouthLight); },
        [&](float s, float t) { return Scale(front(s, t), 0.82f); });
  else
    iso.Box(
        lo, hi, [&](float s, float t) { return Scale(side(s, t), kTopLight); },
        [&](float s, float t) { return Scale(front(s, t), kSouthLight); },
        [&](float s, float t) { return Scale(side(s, t), kEastLight); });
  return iso.canvas();
}

// Stairs rising toward `rise` (0 north, 1 east, 2 south, 3 west): a lower and an
// upper half, five and ten units high.
Canvas Stairs(int rise, uint32_t seed) {
  Iso iso(48, 44 + 4 * 14);
  auto stepBox = [&](float from, float to, float top) {
    V3 lo{0, 0, 0}, hi{1, 1, top};
    // Rise 0 or 2 splits the cell along y, and 1 or 3 along x.
    if (rise == 0 || rise == 2) {
      lo.y = from;
      hi.y = to;
    } else {
      lo.x = from;
      hi.x = to;
    }
    PatternBox(iso, lo, hi,
               [&](float s, float t) { return StoneBlocks(s + t * 0.3f, t * top, seed); });
  };
  // The step nearer the viewer (larger x or y) is drawn last.
  bool highFirst = rise == 0 || rise == 3;
  // Rise 0 (north) or 3 (west) puts the high half at the smaller coordinate, which is farther from
  // the viewer and drawn first.
  if (highFirst) {
    stepBox(0.0f, 0.5f, 10.0f);
    stepBox(0.5f, 1.0f, 5.0f);
  } else {
    stepBox(0.0f, 0.5f, 5.0f);
    stepBox(0.5f, 1.0f, 10.0f);
  }
  return iso.canvas();
}

Canvas BridgeDeck(uint32_t seed) {
  Iso iso(48, 70);
  // The deck's top sits at ground height 0 and its body hangs 2 units below; the 0.01 overhang
  // closes seams between tiles.
  PatternBox(iso, V3{-0.01f, -0.01f, -2.0f}, V3{1.01f, 1.01f, 0},
             [&](float s, float t) { return Planks(t, s * 4.0f, seed, MakeRgb(140, 102, 64)); });
  return iso.canvas();
}

// A ramp up to the deck: rising five units toward +x (east) or -x (west).
Canvas BridgeRamp(bool east, uint32_t seed) {
  Iso iso(48, 80);
  Canvas& c = iso.canvas();
  // The east ramp rises from height 0 at x = 0 to height 5 at x = 1; the west one is the mirror.
  float z0 = east ? 0.0f : 5.0f, z1 = east ? 5.0f : 0.0f;
  Pt a = iso.Project(V3{0, 0, z0}), b = iso.Project(V3{1, 0, z1}), d = iso.Project(V3{0, 1, z0}),
     e = iso.Project(V3{1, 1, z1});
  // The ramp's visible side under it, then its top.
  Pt e0 = iso.Project(V3{1, 1, 0}), d0 = iso.Project(V3{0, 1, 0});
  // The south side under the ramp is drawn first. The east side is drawn only for the east ramp,
  // where that end is high. The top goes last.
  FillPolygon(c, {d, e, e0, d0}, [&](int x, int y) {
    return Scale(Planks(float(x) / 30.0f, float(y) / 3.0f, seed, MakeRgb(110, 80, 50)),
                 kSouthLight);
  });
  if (east) {
    Pt b0 = iso.Project(V3{1, 0, 0});
    FillPolygon(c, {b, e, e0, b0}, [&](int x, int y) {
      return Scale(Planks(float(y) / 30.0f, float(x) / 3.0f, seed, MakeRgb(110, 80, 50)),
                   kEastLight);
    });
  }
  FillPolygon(c, {a, b, e, d}, [&](int x, int y) {
    // Distance along the diagonal in steps of 44 pixels lays the planks across the ramp.
    float along = (float(x) - a.x + float(y) - a.y) / 44.0f;
    return Scale(Planks(float(y - x) / 44.0f + 0.5f, along * 4.0f, seed, MakeRgb(150, 110, 70)),
                 kTopLight);
  });
  return c;
}

Canvas BridgeRail(uint32_t seed) {
  Iso iso(48, 90);
  PatternBox(iso, V3{-0.01f, -0.01f, -2.0f}, V3{1.01f, 1.01f, 0},
             [&](float s, float t) { return Planks(t, s * 4.0f, seed, MakeRgb(140, 102, 64)); });
  Rgb wood = MakeRgb(116, 82, 50);
  // Posts at x 0.2 and 0.7 carry two rails at heights 2.5 and 5 that run the full cell.
  for (float x : {0.0f, 0.5f}) iso.Box(V3{x + 0.2f, 0.45f, 0}, V3{x + 0.3f, 0.55f, 6.0f}, wood);
  iso.Box(V3{-0.01f, 0.46f, 5.0f}, V3{1.01f, 0.54f, 6.0f}, wood);
  iso.Box(V3{-0.01f, 0.47f, 2.5f}, V3{1.01f, 0.53f, 3.2f}, wood);
  return iso.canvas();
}

Canvas Fence(bool alongX, uint32_t) {
  Iso iso(48, 90);
  Rgb wood = MakeRgb(126, 92, 58);
  // Swaps the axes so one body of code draws fences along x or along y.
  auto at = [&](float along, float across) {
    return alongX ? V3{along, across, 0} : V3{across, along, 0};
  };
  for (float p : {0.08f, 0.58f}) iso.Box(at(p, 0.45f), at(p + 0.1f, 0.55f) + V3{0, 0, 10.0f}, wood);
  for (float z : {3.5f, 7.5f})
    iso.Box(at(-0.02f, 0.47f) + V3{0, 0, z}, at(1.02f, 0.53f) + V3{0, 0, z + 1.2f},
            Scale(wood, 1.1f));
  return iso.canvas();
}

Canvas Gate(bool open, uint32_t) {
  Iso iso(48, 90);
  Rgb wood = MakeRgb(126, 92, 58);
  iso.Box(V3{0.0f, 0.44f, 0}, V3{0.12f, 0.56f, 11.0f}, Scale(wood, 0.9f));
  iso.Box(V3{0.88f, 0.44f, 0}, V3{1.0f, 0.56f, 11.0f}, Scale(wood, 0.9f));
  if (open) {
    // Swung toward +y about the western post.
    for (float z : {2.0f, 5.0f, 8.0f})
      iso.Box(V3{0.1f, 0.56f, z}, V3{0.16f, 1.2f, z + 1.2f}, Scale(wood, 1.1f));
    iso.Box(V3{0.1f, 1.1f, 1.0f}, V3{0.16f, 1.2f, 9.5f}, wood);
  } else {
    for (float z : {2.0f, 5.0f, 8.0f})
      iso.Box(V3{0.12f, 0.47f, z}, V3{0.88f, 0.53f, z + 1.2f}, Scale(wood, 1.1f));
    iso.Box(V3{0.45f, 0.47f, 1.0f}, V3{0.55f, 0.53f, 9.5f}, wood);
  }
  return iso.canvas();
}

Canvas Awning(uint32_t) {
  Iso iso(52, 70);
  auto cloth = [&](float light) {
    // Diagonal stripes repeat four times per unit of s + t, each scaled by the face's light.
    return [=](float s, float t) {
      bool stripe = std::fmod((s + t) * 4.0f, 1.0f) < 0.5f;
      return Scale(stripe ? MakeRgb(200, 60, 50) : MakeRgb(236, 226, 200), light);
    };
  };
  iso.Box(V3{-0.02f, -0.02f, 1.2f}, V3{1.02f, 1.02f, 2.0f}, cloth(kTopLight), cloth(kSouthLight),
          cloth(kEastLight));
  // A scalloped valance hangs from the outer edges; inner ones are covered later.
  Canvas& c = iso.canvas();
  // Five scallops alternate colour along the south edge (y = 1.02) and along the east edge (x =
  // 1.02); odd i is red.
  for (int i = 0; i < 5; ++i) {
    float f = (float(i) + 0.5f) / 5.0f;
    Pt p = iso.Project(V3{f, 1.02f, 1.2f});
    FillEllipse(c, p.x, p.y, 3.2f, 3.0f,
                Scale(i % 2 ? MakeRgb(200, 60, 50) : MakeRgb(236, 226, 200), kSouthLight));
    Pt q = iso.Project(V3{1.02f, f, 1.2f});
    FillEllipse(c, q.x, q.y, 3.2f, 3.0f,
                Scale(i % 2 ? MakeRgb(200, 60, 50) : MakeRgb(236, 226, 200), kEastLight));
  }
  return c;
}

Canvas Rug(uint32_t seed) {
  Iso iso(44, 44);
  iso.Face(V3{0.08f, 0.08f, 0}, V3{0.84f, 0, 0}, V3{0, 0.84f, 0}, [&](float s, float t) {
    // Distance to the nearest edge of the face: below 0.06 is the gold border, below 0.14 the red
    // band, and inside it concentric diamonds.
    float border = std::min({s, t, 1.0f - s, 1.0f - t});
    if (border < 0.06f) return MakeRgb(200, 170, 90);
    if (border < 0.14f) return MakeRgb(120, 30, 40);
    float diamond = std::fabs(s - 0.5f) + std::fabs(t - 0.5f);
    Rgb c = std::fmod(diamond * 6.0f, 1.0f) < 0.5f ? MakeRgb(150, 40, 50) : MakeRgb(60, 50, 110);
    return Scale(c, 0.92f + 0.1f * LatticeHash(int(s * 40), int(t * 40), seed));
  });
  return iso.canvas();
}

}  // namespace

void AddFurnitureArt(ArtSet& set) {
  // Seeds are tied to family and id, so each picture draws the same way on every run; put trims
  // the canvas before storing it.
  auto seed = [&](uint16_t id) { return set.SeedFor(Family::Static, id); };
  auto put = [&](uint16_t id, const Canvas& c) { set.PutStatic(id, TrimStatic(c)); };
  put(demo::kStaticCounter, Counter(seed(demo::kStaticCounter)));
  put(demo::kStaticTable, Table(seed(demo::kStaticTable)));
  put(demo::kStaticChair, Chair(seed(demo::kStaticChair)));
  put(demo::kStaticBed, Bed(seed(demo::kStaticBed)));
  put(demo::kStaticAnvil, Anvil(seed(demo::kStaticAnvil)));
  put(demo::kStaticForge, Forge(seed(demo::kStaticForge)));
  put(demo::kStaticLampPost, LampPost(seed(demo::kStaticLampPost)));
  put(demo::kStaticWallTorch, WallTorch(seed(demo::kStaticWallTorch)));
  const SignIcon icons[] = {SignIcon::Sack, SignIcon::Tankard, SignIcon::Coins, SignIcon::Anvil};
  for (int i = 0; i < 4; ++i)
    put(uint16_t(demo::kStaticSignFirst + i), HangingSign(icons[i], seed(demo::kStaticSignFirst)));
  put(demo::kStaticSignPost, SignPost(seed(demo::kStaticSignPost)));
  put(demo::kStaticNoticeBoard, NoticeBoard(set.RngFor(Family::Static, demo::kStaticNoticeBoard)));
  put(demo::kStaticBarrel, Barrel(seed(demo::kStaticBarrel)));
  // Ids 0..3 face +y and 4..7 face +x, reusing the first four seeds so each facing pair matches.
  for (int i = 0; i < 8; ++i)
    put(uint16_t(demo::kStaticBookcase + i),
        Bookcase(i >= 4, seed(uint16_t(demo::kStaticBookcase + i % 4))));
  // Drawers 0x0A2C..0x0A4B, armoires 0x0A4C..0x0A53; each family alternates facing.
  for (int i = 0; i < 40; ++i) {
    // Example i = 5: short (below 32), (5 / 4) % 2 = 1 picks the darker wood, and odd i faces
    // east.
    bool tall = i >= 32;
    Rgb wood = (i / 4) % 2 ? MakeRgb(120, 80, 46) : MakeRgb(160, 118, 74);
    put(uint16_t(demo::kStaticDresser + i),
        Drawers(i % 2 == 1, tall, wood, seed(uint16_t(demo::kStaticDresser + i))));
  }
  const uint16_t stairs[] = {demo::kStaticStairsNorth, demo::kStaticStairsEast,
                             demo::kStaticStairsSouth, demo::kStaticStairsWest};
  // The four stair directions share one seed so their stones match.
  for (int i = 0; i < 4; ++i) put(stairs[i], Stairs(i, seed(demo::kStaticStairsNorth)));
  put(demo::kStaticBridgeDeck, BridgeDeck(seed(demo::kStaticBridgeDeck)));
  // The ramps and the rail reuse the deck's seed so the bridge's planks agree.
  put(demo::kStaticBridgeRampEast, BridgeRamp(true, seed(demo::kStaticBridgeDeck)));
  put(demo::kStaticBridgeRampWest, BridgeRamp(false, seed(demo::kStaticBridgeDeck)));
  put(demo::kStaticBridgeRail, BridgeRail(seed(demo::kStaticBridgeDeck)));
  // These builders ignore their seed argument, so 0 is passed.
  put(demo::kStaticFenceX, Fence(true, 0));
  put(demo::kStaticFenceY, Fence(false, 0));
  put(demo::kStaticGate, Gate(false, 0));
  put(demo::kStaticGateOpen, Gate(true, 0));
  put(demo::kStaticAwning, Awning(0));
  put(demo::kStaticRug, Rug(seed(demo::kStaticRug)));
}

}  // namespace kv::artgen
