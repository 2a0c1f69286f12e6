// Trees, bushes, flowers, the big foliage of the groves, rocks, the cave, and the
// water pieces of the fountain.
#include <cmath>

#include "demo_ids.h"
#include "families.h"
#include "foliage.h"
#include "iso.h"
#include "materials.h"
#include "noise.h"

namespace kv::artgen {
namespace {

// Shared by the oak trunk and branches, the log pile and the first grove.
constexpr Rgb kBark = MakeRgb(92, 64, 40);

// The ground point under a static's cell centre, in picture coordinates.
Pt CellCentre(const Canvas& c) { return {float(c.Width()) * 0.5f, float(c.Height()) - 21.0f}; }

// The canvas is one cell wide, with room for the trunk's height above the cell plus 8 pixels; the
// trunk rises from the cell centre, and DarkenRim runs after it to outline the finished shape.
Canvas TreeTrunk(Rng rng, Rgb bark, float height) {
  Canvas c(44, 44 + int(height) + 8);
  Pt base = CellCentre(c);
  DrawTrunk(c, base.x, base.y, base.y - height, 5.6f, 3.4f, bark, rng);
  DarkenRim(c, 0.7f);
  return c;
}

Canvas OakCanopy(Rng rng) {
  Canvas c(112, 200);
  Pt base = CellCentre(c);
  // A few branches reaching into the crown, then the leaves over them.
  for (int i = 0; i < 3; ++i) {
    // i = 0, 1, 2 gives side -14, 0 and 14: three branches from 60 to 86 pixels above the ground,
    // fanning out.
    float side = float(i - 1) * 14.0f;
    DrawLine(c, Pt{base.x, base.y - 60.0f}, Pt{base.x + side, base.y - 86.0f}, kBark, 2.5f);
  }
  // Drawn after the branches, so the leaves cover their upper ends.
  DrawCanopy(c, base.x, base.y - 100.0f, 47.0f, 41.0f, 9.5f, 210, kOakLeaves, rng);
  return c;
}

Canvas PineCanopy(Rng rng) {
  Canvas c(84, 200);
  Pt base = CellCentre(c);
  // Tiers from the widest at the bottom to the tip.
  constexpr int kTiers = 9;
  for (int t = 0; t < kTiers; ++t) {
    // f runs 0..1 over the tiers. Tier 0 sits 38 pixels up with rx 36 and 80 leaves; tier 8 sits
    // 150 up with rx 5.4 and 30 leaves. Lower tiers come first, so upper ones overlap them.
    float f = float(t) / float(kTiers - 1);
    float cy = base.y - 38.0f - f * 112.0f;
    float rx = 36.0f * (1.0f - f * 0.85f);
    DrawCanopy(c, base.x, cy, rx, rx * 0.55f + 3.0f, 6.5f - f * 3.0f, int(80 - 50 * f), kPineLeaves,
               rng);
  }
  return c;
}

Canvas Bush(Rng rng) {
  Canvas c(56, 70);
  Pt base = CellCentre(c);
  DrawCanopy(c, base.x, base.y - 14.0f, 21.0f, 15.0f, 6.0f, 70, kHedgeLeaves, rng);
  for (int i = 0; i < 7; ++i) {
    float x = base.x + rng.Between(-15, 15), y = base.y - 14.0f + rng.Between(-10, 8);
    // Berries go only where the canopy already left an opaque pixel, so none fall outside the
    // bush.
    if (c.Opaque(int(x), int(y))) FillEllipse(c, x, y, 1.4f, 1.4f, MakeRgb(180, 30, 40));
  }
  return c;
}

Canvas Flowers(Rng rng) {
  Canvas c(44, 44);
  Pt base = CellCentre(c);
  const Rgb blossoms[] = {MakeRgb(230, 60, 60), MakeRgb(250, 220, 70), MakeRgb(240, 240, 240),
                          MakeRgb(170, 90, 220)};
  for (int i = 0; i < 14; ++i) {
    float x = base.x + rng.Between(-13, 13), y = base.y + rng.Between(-7, 7);
    float h = rng.Between(4, 9);
    DrawLine(c, Pt{x, y}, Pt{x + rng.Between(-1.5f, 1.5f), y - h}, MakeRgb(50, 110, 40), 1.0f);
    Rgb b = blossoms[rng.Range(0, 3)];
    FillEllipse(c, x, y - h, 1.8f, 1.6f,
                [&](int, int, float u, float v) { return LitSphere(b, u, v, 0.6f); });
  }
  return c;
}

Canvas GrassTuft(Rng rng) {
  Canvas c(44, 44);
  Pt base = CellCentre(c);
  for (int i = 0; i < 16; ++i) {
    float x = base.x + rng.Between(-6, 6), y = base.y + rng.Between(-3, 3);
    float lean = rng.Between(-5, 5), h = rng.Between(6, 14);
    Rgb g = Mix(MakeRgb(50, 96, 30), MakeRgb(140, 180, 70), rng.Unit());
    // A bent blade in two segments: the lower 60% of its height, then a brighter tip.
    DrawLine(c, Pt{x, y}, Pt{x + lean * 0.5f, y - h * 0.6f}, g, 1.0f);
    DrawLine(c, Pt{x + lean * 0.5f, y - h * 0.6f}, Pt{x + lean, y - h}, Scale(g, 1.15f), 1.0f);
  }
  return c;
}

// Squashed to 0.75 of its width; the ring where u² + v² > 0.82 is darkened as an outline.
void Rock(Canvas& c, float x, float y, float r, Rgb base) {
  FillEllipse(c, x, y, r, r * 0.75f, [&](int, int, float u, float v) {
    Rgb col = LitSphere(base, u, v, 0.35f);
    return (u * u + v * v > 0.82f) ? Scale(col, 0.6f) : col;
  });
}

Canvas Rubble(Rng rng) {
  Canvas c(48, 56);
  Pt base = CellCentre(c);
  for (int i = 0; i < 9; ++i) {
    float r = rng.Between(5.0f, 9.5f);
    // Drawn one at a time, in a fixed order: the art must not depend on the compiler.
    const float shade = rng.Unit();
    const float dy = rng.Between(-6, 6);
    const float dx = rng.Between(-12, 12);
    // Stones 6, 7 and 8 are lifted 6 more pixels to lie on top of the first ones.
    Rock(c, base.x + dx, base.y + dy - r * 0.4f - (i > 5 ? 6.0f : 0.0f), r,
         Mix(MakeRgb(110, 104, 96), MakeRgb(150, 144, 132), shade));
  }
  return c;
}

Canvas LogPile(Rng rng) {
  Canvas c(56, 80);
  Pt base = CellCentre(c);
  constexpr float kR = 5.5f;
  // Logs lie along y: on screen from upper right to lower left; rows stack up.
  const int perRow[] = {3, 2, 1};
  for (int row = 0; row < 3; ++row)
    for (int i = 0; i < perRow[row]; ++i) {
      // Rows of 3, 2 and 1 logs, centred: in the bottom row the offsets are -11.55, 0 and 11.55.
      // Each offset moves the log down and right, across the logs' direction, and each row rises
      // 1.75 radii.
      float offset = (float(i) - float(perRow[row] - 1) * 0.5f) * 2.0f * kR * 1.05f;
      float x = base.x + offset * 0.7f, y = base.y - kR - float(row) * kR * 1.75f + offset * 0.7f;
      // The ends lie 14 pixels either way along the log; the front end later gets the cut face.
      Pt back{x + 14.0f, y - 14.0f}, front{x - 14.0f, y + 14.0f};
      FillCapsule(c, back, front, kR, kR, [&](int, int, float, float s) {
        return Scale(kBark, 0.6f + 0.45f * (1.0f - std::fabs(s + 0.3f)));
      });
      // One draw per log, so each cut face has its own ring phase.
      uint32_t ringSeed = rng.Next();
      FillEllipse(c, front.x, front.y, kR, kR, [&](int, int, float u, float v) {
        float r = std::sqrt(u * u + v * v);
        float ring = std::sin(r * 14.0f + LatticeHash(0, 0, ringSeed) * 3.0f);
        Rgb wood = Scale(MakeRgb(196, 156, 104), 0.9f + 0.1f * ring);
        // The outer 18% of the face radius stays bark.
        return r > 0.82f ? Scale(kBark, 0.8f) : wood;
      });
    }
  return c;
}

Canvas Stalagmite(Rng rng) {
  Canvas c(44, 100);
  Pt base = CellCentre(c);
  float h = 40.0f, r = 9.0f;
  uint32_t seed = rng.Next();
  FillPolygon(c,
              {Pt{base.x - r, base.y}, Pt{base.x - 2.0f, base.y - h},
               Pt{base.x + 1.0f, base.y - h - 2.0f}, Pt{base.x + r, base.y}},
              [&](int x, int y) {
                // u runs from -1 at the left of the base to 1 at the right, so the shade falls
                // from 1.05 to 0.6 across it.
                float u = (float(x) + 0.5f - base.x) / r;
                Rgb col = Scale(MakeRgb(116, 104, 92), 1.05f - 0.45f * (u + 1.0f) * 0.5f);
                // The speckle cells are 2 by 3 pixels.
                return Scale(col, 0.9f + 0.2f * LatticeHash(x / 2, y / 3, seed));
              });
  FillEllipse(c, base.x, base.y, r, r * 0.45f, [&](int, int, float u, float) {
    return Scale(MakeRgb(96, 86, 76), 1.0f - 0.3f * u);
  });
  DarkenRim(c, 0.7f);
  return c;
}

Canvas CaveWall(uint32_t seed) {
  // A canvas 48 wide and 44 + 4 * 22 = 132 high, holding one cell-sized box 20 z units tall.
  Iso iso(48, 44 + 4 * 22);
  auto face = [&](float light, float shift) {
    // Copies light, shift and seed into the returned lambda, since it outlives the call to face; v
    // is squeezed by 0.6 and the east face is shifted by half a cell so the two sides don't show
    // the same rock.
    return [=](float s, float t) { return Scale(RoughRock(s + shift, t * 0.6f, seed), light); };
  };
  iso.Box(
      V3{0, 0, 0}, V3{1, 1, 20},
      [&](float s, float t) { return Scale(RoughRock(s, t, seed + 1), 0.55f); },
      face(kSouthLight, 0.0f), face(kEastLight, 0.5f));
  return iso.canvas();
}

Rgb WaterAt(float s, float t, uint32_t seed) {
  float n = PeriodicFbm(s, t, 3, 3, seed);
  // 6.2831853 is 2π, so the crests run along s - t, three per unit, bent by the noise.
  float wave = std::sin(((s - t) * 3.0f + n * 2.0f) * 6.2831853f);
  Rgb c = Mix(MakeRgb(30, 70, 130), MakeRgb(60, 110, 170), n);
  // Near crests the colour is pulled towards foam, at most 0.8 of the way when wave is 1.
  if (wave > 0.8f) c = Mix(c, MakeRgb(170, 205, 235), (wave - 0.8f) * 4.0f);
  return c;
}

// One piece of the 3 x 3 pool around the fountain: water, with the stone rim along
// the edges that face outward.
Canvas PoolPiece(int dx, int dy, uint32_t seed) {
  Iso iso(48, 72);
  // Water lies at z 1; rims are 0.2 cell thick and 4 z tall, built only on sides where dx or dy
  // points outward, so the corner piece (-1, -1) gets rims on both its y = 0 and x = 0 sides, and
  // (0, 0) gets none.
  constexpr float kWaterZ = 1.0f, kRimZ = 4.0f, kRim = 0.2f;
  iso.Face(V3{0, 0, kWaterZ}, V3{1, 0, 0}, V3{0, 1, 0},
           [&](float s, float t) { return WaterAt(s, t, seed); });
  Rgb stone = MakeRgb(176, 168, 154);
  if (dy < 0) iso.Box(V3{0, 0, 0}, V3{1, kRim, kRimZ}, stone);
  if (dx < 0) iso.Box(V3{0, 0, 0}, V3{kRim, 1, kRimZ}, stone);
  if (dy > 0) iso.Box(V3{0, 1 - kRim, 0}, V3{1, 1, kRimZ}, stone);
  if (dx > 0) iso.Box(V3{1 - kRim, 0, 0}, V3{1, 1, kRimZ}, stone);
  return iso.canvas();
}

// The spout in the pool's middle: water, a pedestal, a bowl and the jet at `phase`
// (0..1) of its cycle.
Canvas FountainSpout(float phase, uint32_t seed) {
  Iso iso(64, 150);
  Rgb stone = MakeRgb(182, 174, 160);
  iso.Face(V3{0, 0, 1}, V3{1, 0, 0}, V3{0, 1, 0},
           [&](float s, float t) { return WaterAt(s, t, seed); });
  // Caps are flat and bright; sides darken as u grows and lighten with height.
  auto stoneShade = [&](float u, float up, bool cap) {
    return cap ? Scale(stone, 1.1f) : Scale(stone, 0.95f - 0.35f * u + 0.1f * up);
  };
  // Pedestal from z 0 to 8, bowl from 8 to 10.5, then the bowl's water and a thin spout to 14.5;
  // this order lets each part paint over the one before it.
  iso.Cylinder(V3{0.5f, 0.5f, 0}, 0.16f, 8.0f, stoneShade);
  iso.Cylinder(V3{0.5f, 0.5f, 8}, 0.4f, 2.5f, stoneShade);
  // Water in the bowl.
  Pt bowl = iso.Project(V3{0.5f, 0.5f, 10.5f});
  FillEllipse(iso.canvas(), bowl.x, bowl.y, 10.5f, 10.5f, [&](int x, int y, float, float) {
    // The bowl's water is sampled from canvas pixels scaled by 1/30.
    return WaterAt(float(x) / 30.0f, float(y) / 30.0f, seed + 1);
  });
  iso.Cylinder(V3{0.5f, 0.5f, 10.5f}, 0.06f, 4.0f, stoneShade);
  // The jet: drops along arcs from the top, moving with the phase.
  Pt top = iso.Project(V3{0.5f, 0.5f, 14.5f});
  Canvas& c = iso.canvas();
  for (int arc = 0; arc < 6; ++arc) {
    // Six arcs 60° apart (1.0472 rad), turned by 0.3 rad; 16 against 9 flattens the circle of
    // spray on screen.
    float angle = float(arc) * 1.0472f + 0.3f;
    float dx = std::cos(angle) * 16.0f, dy = std::sin(angle) * 9.0f;
    for (int d = 0; d < 6; ++d) {
      // Six drops per arc, a sixth apart, slid by phase and wrapped into [0, 1), so the last frame
      // leads back into the first.
      float k = std::fmod(float(d) / 6.0f + phase, 1.0f);
      // The lift 52 * k * (1 - k) is greatest at mid-arc, 13 pixels above the straight path.
      float x = top.x + dx * k, y = top.y + dy * k - 26.0f * k * (1.0f - k) * 2.0f;
      Rgb drop = Mix(MakeRgb(200, 225, 245), MakeRgb(120, 170, 220), k);
      FillEllipse(c, x, y, 1.6f, 1.9f, drop);
    }
  }
  FillEllipse(c, top.x, top.y - 3.0f, 2.0f, 4.0f, MakeRgb(215, 235, 250));
  return c;
}

Canvas FountainRim(uint32_t) {
  Iso iso(48, 60);
  // The rim runs 0.02 past each x edge of the cell, so rims of neighbouring pieces overlap.
  iso.Box(V3{-0.02f, 0.35f, 0}, V3{1.02f, 0.65f, 4}, MakeRgb(176, 168, 154));
  return iso.canvas();
}

Canvas Puddle(Rng rng) {
  Canvas c(44, 44);
  Pt base = CellCentre(c);
  for (int i = 0; i < 4; ++i) {
    // Drawn one at a time, in a fixed order: the art must not depend on the compiler.
    const float ry = rng.Between(3, 5);
    const float rx = rng.Between(6, 10);
    const float dy = rng.Between(-4, 4);
    const float dx = rng.Between(-7, 7);
    FillEllipse(c, base.x + dx, base.y + dy, rx, ry, [&](int, int, float u, float v) {
      // Glint only where -u - v > 0.9, the upper-left part of each puddle.
      float glint = -u - v;
      return glint > 0.9f ? MakeRgb(170, 190, 210) : MakeRgb(60, 80, 110);
    });
  }
  return c;
}

// A picture wider than one cell cut into 44-pixel slices, one per piece of a foliage
// range: piece i stands i cells further along the same screen row.
void PutSlices(ArtSet& set, uint16_t first, int count, const Canvas& big) {
  for (int i = 0; i < count; ++i) {
    // Slice i holds columns 44i to 44i + 44 of the full picture, trimmed like any other static.
    Canvas slice = big.Crop(Box{44 * i, 0, 44 * i + 44, big.Height()});
    set.PutStatic(uint16_t(first + i), TrimStatic(slice));
  }
}

// Trunks of a grove spread over `pieces` cells of one screen row.
Canvas GroveTrunks(int pieces, Rgb bark, int trunks, Rng rng) {
  Canvas c(44 * pieces, 150);
  float y = float(c.Height()) - 21.0f;
  for (int i = 0; i < trunks; ++i) {
    // Trunks spread from x = 22, the first slice's centre, to the last slice's centre, with up to
    // 6 pixels of jitter; three trunks over three pieces stand at 22, 66 and 110. The max keeps a
    // single trunk from dividing by zero.
    float x = 22.0f + float(i) * 44.0f * float(pieces - 1) / float(std::max(1, trunks - 1)) +
              rng.Between(-6, 6);
    // Drawn one at a time, in a fixed order: the art must not depend on the compiler.
    const float r0 = rng.Between(8.0f, 11.0f);
    const float dy = rng.Between(-4, 4);
    DrawTrunk(c, x, y + dy, y - 110.0f, r0, 4.0f, bark, rng);
  }
  DarkenRim(c, 0.72f);
  return c;
}

Canvas GroveCanopy(int pieces, const LeafColours& leaves, float height, Rng rng) {
  Canvas c(44 * pieces, int(height) + 120);
  // The crown's centre line sits `height` above the ground line, 21 pixels above the canvas
  // bottom.
  float y = float(c.Height()) - 21.0f - height;
  float width = 44.0f * float(pieces);
  int lobes = pieces;
  for (int i = 0; i < lobes; ++i) {
    // One lobe per piece, spread from the first slice's centre to the last's.
    float x = 22.0f + float(i) * (width - 44.0f) / float(std::max(1, lobes - 1));
    // Drawn one at a time, in a fixed order: the art must not depend on the compiler.
    const float ry = rng.Between(30, 40);
    const float rx = rng.Between(34, 44);
    const float dy = rng.Between(-16, 10);
    DrawCanopy(c, x, y + dy, rx, ry, 9.0f, 130, leaves, rng);
  }
  return c;
}

Canvas Hedge(int pieces, Rng rng) {
  Canvas c(44 * pieces, 90);
  float y = float(c.Height()) - 21.0f;
  // Two bushes per piece, every 22 pixels from x = 11, so the hedge continues across slices.
  for (int i = 0; i < pieces * 2; ++i) {
    float x = 11.0f + float(i) * 22.0f;
    DrawCanopy(c, x, y - 18.0f + rng.Between(-3, 3), 18.0f, 17.0f, 6.0f, 45, kHedgeLeaves, rng);
  }
  return c;
}

}  // namespace

void AddNatureArt(ArtSet& set) {
  // Each generator draws from the randomness of its own static id, so one piece's art doesn't
  // depend on how many others were drawn.
  auto rng = [&](uint16_t id) { return set.RngFor(Family::Static, id); };
  auto seed = [&](uint16_t id) { return set.SeedFor(Family::Static, id); };
  auto put = [&](uint16_t id, const Canvas& c) { set.PutStatic(id, TrimStatic(c)); };

  put(demo::kStaticTreeTrunk, TreeTrunk(rng(demo::kStaticTreeTrunk), kBark, 70.0f));
  put(demo::kStaticTreeLeaves, OakCanopy(rng(demo::kStaticTreeLeaves)));
  put(demo::kStaticPineTrunk, TreeTrunk(rng(demo::kStaticPineTrunk), MakeRgb(84, 56, 38), 60.0f));
  put(demo::kStaticPineLeaves, PineCanopy(rng(demo::kStaticPineLeaves)));
  put(demo::kStaticBush, Bush(rng(demo::kStaticBush)));
  put(demo::kStaticFlowers, Flowers(rng(demo::kStaticFlowers)));
  put(demo::kStaticGrassTuft, GrassTuft(rng(demo::kStaticGrassTuft)));
  put(demo::kStaticRubble, Rubble(rng(demo::kStaticRubble)));
  put(demo::kStaticLogPile, LogPile(rng(demo::kStaticLogPile)));
  put(demo::kStaticStalagmite, Stalagmite(rng(demo::kStaticStalagmite)));
  put(demo::kStaticCaveWall, CaveWall(seed(demo::kStaticCaveWall)));
  put(demo::kStaticPuddle, Puddle(rng(demo::kStaticPuddle)));
  put(demo::kStaticFountainRim, FountainRim(seed(demo::kStaticFountainRim)));

  // One seed for the whole pool, so the water runs on from piece to piece; the pieces after the
  // ring use water + id and have no rim.
  uint32_t water = seed(demo::kStaticWaterFirst);
  put(demo::kStaticWaterFirst, PoolPiece(0, 0, water));
  // Offsets of ring pieces +1..+8: the top row left to right, the two sides, then the bottom row.
  const int ring[8][2] = {{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}};
  for (int i = 0; i < 8; ++i)
    put(uint16_t(demo::kStaticWaterFirst + 1 + i), PoolPiece(ring[i][0], ring[i][1], water));
  for (uint16_t id = demo::kStaticWaterFirst + 9; id <= demo::kStaticWaterLast; ++id)
    put(id, PoolPiece(0, 0, water + id));
  // Frame f takes phase f / frames, so phases run 0 up to (frames - 1) / frames and never repeat
  // 1, which equals 0.
  for (int f = 0; f < demo::kFountainFrames; ++f)
    put(uint16_t(demo::kStaticFountain + f),
        FountainSpout(float(f) / float(demo::kFountainFrames), water));

  // The groves: trunk ranges with their canopies, then the hedge.
  const auto& r = demo::kFoliageRanges;
  // trunk and canopy index demo::kFoliageRanges, whose entries hold a first and a last id, both
  // included; trunks is how many trunks are drawn.
  struct Grove {
    int trunk, canopy, trunks;
    Rgb bark;
    LeafColours leaves;
    float height;
  };
  const Grove groves[] = {{0, 1, 4, kBark, kOakLeaves, 110.0f},
                          {2, 3, 3, MakeRgb(70, 58, 48), kOakLeaves, 100.0f},
                          {4, 5, 4, MakeRgb(210, 204, 190), kBirchLeaves, 104.0f},
                          {6, 7, 3, MakeRgb(84, 56, 38), kPineLeaves, 96.0f}};
  for (const Grove& g : groves) {
    // A range from first to last holds last - first + 1 pieces.
    int trunkPieces = r[g.trunk][1] - r[g.trunk][0] + 1,
        canopyPieces = r[g.canopy][1] - r[g.canopy][0] + 1;
    PutSlices(set, r[g.trunk][0], trunkPieces,
              GroveTrunks(trunkPieces, g.bark, g.trunks, rng(r[g.trunk][0])));
    PutSlices(set, r[g.canopy][0], canopyPieces,
              GroveCanopy(canopyPieces, g.leaves, g.height, rng(r[g.canopy][0])));
  }
  // Entry 8 of the ranges is the hedge.
  PutSlices(set, r[8][0], r[8][1] - r[8][0] + 1, Hedge(r[8][1] - r[8][0] + 1, rng(r[8][0])));
}

}  // namespace kv::artgen
