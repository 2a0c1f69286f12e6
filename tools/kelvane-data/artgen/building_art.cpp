// Walls, windows, doors, floors and roofs of the demo buildings. Walls stand on the
// middle line of their cell, so a roof over the same cells overhangs them by half a
// cell, and the corner piece is a post wide enough to join the walls of both sides.
#include <cmath>
#include <functional>

#include "demo_ids.h"
#include "families.h"
#include "iso.h"
#include "materials.h"
#include "noise.h"

namespace kv::artgen {
namespace {

constexpr float kWallHalf = 0.1f;    // half the wall's thickness, in cells
constexpr float kWallReach = 0.08f;  // how far a wall piece reaches into its neighbours
constexpr float kWallHeight = 20.0f;

using Pattern = std::function<Rgb(float u, float v)>;

enum class Axis { X, Y };

struct WallStyle {
  Pattern face;
  Rgb cap;
};

// The window opening on a wall face, in face coordinates (u along, v up).
bool InWindow(float u, float v) { return u > 0.3f && u < 0.7f && v > 8.0f && v < 15.5f; }

Rgb WindowPixel(float u, float v, Rgb frame) {
  bool border = u < 0.34f || u > 0.66f || v < 8.6f || v > 14.9f;
  bool mullion = std::fabs(u - 0.5f) < 0.02f || std::fabs(v - 11.8f) < 0.3f;
  if (border || mullion) return frame;
  // Dark glass with a pale reflection across its upper left.
  float glint = (0.66f - u) * 2.0f + (v - 8.6f) * 0.08f;
  return Mix(MakeRgb(22, 28, 40), MakeRgb(90, 110, 130), std::clamp(glint - 0.6f, 0.0f, 0.6f));
}

void DrawWall(Iso& iso, Axis axis, const WallStyle& style, bool window) {
  float lo = 0.5f - kWallHalf, hi = 0.5f + kWallHalf, a = -kWallReach, b = 1.0f + kWallReach;
  V3 boxLo = axis == Axis::X ? V3{a, lo, 0} : V3{lo, a, 0};
  V3 boxHi = axis == Axis::X ? V3{b, hi, kWallHeight} : V3{hi, b, kWallHeight};
  auto longFace = [&](float light) {
    return [&, light](float s, float t) {
      float u = a + s * (b - a), v = t * kWallHeight;
      Rgb c = window && InWindow(u, v) ? WindowPixel(u, v, kTimber) : style.face(u, v);
      return Scale(c, light);
    };
  };
  auto endFace = [&](float light) {
    return [&, light](float s, float t) {
      return Scale(style.face(s * 0.2f, t * kWallHeight), light * 0.95f);
    };
  };
  auto top = [&](float, float) { return Scale(style.cap, kTopLight); };
  if (axis == Axis::X)
    iso.Box(boxLo, boxHi, top, longFace(kSouthLight), endFace(kEastLight));
  else
    iso.Box(boxLo, boxHi, top, endFace(kSouthLight), longFace(kEastLight));
  if (window) {
    // The sill sticks out of the visible face.
    V3 sLo = axis == Axis::X ? V3{0.28f, hi, 7.4f} : V3{hi, 0.28f, 7.4f};
    V3 sHi = axis == Axis::X ? V3{0.72f, hi + 0.06f, 8.2f} : V3{hi + 0.06f, 0.72f, 8.2f};
    iso.Box(sLo, sHi, style.cap);
  }
}

void DrawCorner(Iso& iso, const WallStyle& style) {
  constexpr float lo = 0.5f - 0.44f, hi = 0.5f + 0.44f;
  auto face = [&](float light) {
    return [&, light](float s, float t) {
      return Scale(style.face(lo + s * (hi - lo), t * (kWallHeight + 1)), light);
    };
  };
  iso.Box(
      V3{lo, lo, 0}, V3{hi, hi, kWallHeight + 1},
      [&](float, float) { return Scale(style.cap, kTopLight); }, face(kSouthLight),
      face(kEastLight));
}

enum class Leaf { Closed, OpenPlusY, OpenMinusY, OpenMinusX };

Rgb DoorPlank(float u, float v, uint32_t seed) {
  Rgb c = Planks(u, v, seed, kOak);
  if (std::fabs(v - 3.0f) < 0.5f || std::fabs(v - 12.5f) < 0.5f) c = kIron;  // iron bands
  return c;
}

// A door frame across the cell: two posts, a lintel with boards above it, and the
// leaf, closed in the opening or swung open about its western (or northern) post.
void DrawDoor(Iso& iso, Axis axis, Leaf leaf, uint32_t seed) {
  constexpr float kOpening = 16.0f;
  float hi = 0.5f + kWallHalf, a = -kWallReach, b = 1.0f + kWallReach;
  auto along = [&](float from, float to, float z0, float z1, float half) {
    return axis == Axis::X ? std::pair{V3{from, 0.5f - half, z0}, V3{to, 0.5f + half, z1}}
                           : std::pair{V3{0.5f - half, from, z0}, V3{0.5f + half, to, z1}};
  };
  auto wood = [&](float light) {
    return [=](float s, float t) { return Scale(Planks(s, t * 4.0f, seed, kTimber), light); };
  };
  auto box = [&](std::pair<V3, V3> p) {
    iso.Box(p.first, p.second, wood(kTopLight), wood(kSouthLight), wood(kEastLight));
  };

  // A leaf swung into the room behind the wall is drawn first, so the frame covers it.
  auto drawLeaf = [&](V3 origin, V3 width, V3 thickness) {
    auto face = [&](float light) {
      return
          [=](float s, float t) { return Scale(DoorPlank(s * 0.8f, t * kOpening, seed), light); };
    };
    iso.Box(origin, origin + width + thickness + V3{0, 0, kOpening}, face(kTopLight),
            face(kSouthLight), face(kEastLight));
  };
  float leafStart = 0.14f, leafLen = 0.72f;
  if (leaf == Leaf::OpenMinusY)
    drawLeaf(V3{leafStart, 0.5f - leafLen, 0}, V3{0, leafLen, 0}, V3{0.05f, 0, 0});
  if (leaf == Leaf::OpenMinusX)
    drawLeaf(V3{0.5f - leafLen, leafStart, 0}, V3{leafLen, 0, 0}, V3{0, 0.05f, 0});

  // Threshold, posts and lintel.
  box(along(a, b, 0, 0.6f, kWallHalf));
  box(along(a, 0.14f, 0, kWallHeight, kWallHalf));
  box(along(0.86f, b, 0, kWallHeight, kWallHalf));
  box(along(0.14f, 0.86f, kOpening, kWallHeight, kWallHalf));
  if (leaf == Leaf::Closed) {
    auto face = [&](float light) {
      return [=](float s, float t) {
        Rgb c = DoorPlank(0.14f + s * 0.72f, t * kOpening, seed);
        if (s > 0.82f && s < 0.88f && std::fabs(t * kOpening - 8.0f) < 0.6f)
          c = MakeRgb(200, 180, 90);  // handle
        return Scale(c, light);
      };
    };
    auto p = along(0.14f, 0.86f, 0.6f, kOpening, kWallHalf * 0.5f);
    iso.Box(p.first, p.second, face(kTopLight), face(kSouthLight), face(kEastLight));
  } else if (leaf == Leaf::OpenPlusY) {
    drawLeaf(V3{leafStart, hi, 0}, V3{0, leafLen, 0}, V3{0.05f, 0, 0});
  }
}

void DrawFloor(Iso& iso, const Pattern& pattern) {
  iso.Face(V3{0, 0, 0}, V3{1, 0, 0}, V3{0, 1, 0}, [&](float s, float t) { return pattern(s, t); });
}

// A roof slab over the whole cell. Only the slab's outer sides stay visible: the
// sides of inner pieces are covered by the piece drawn after them.
void DrawRoof(Iso& iso, const Pattern& top, Rgb board) {
  constexpr float kThick = 3.0f, e = 0.02f;
  auto side = [&](float light) {
    return [=](float, float t) { return Scale(board, light * (0.75f + 0.25f * t)); };
  };
  iso.Box(
      V3{-e, -e, 0}, V3{1 + e, 1 + e, kThick},
      [&](float s, float t) { return Scale(top(s, t), kTopLight); }, side(kSouthLight),
      side(kEastLight));
}

void PutPicture(ArtSet& set, uint16_t id, Iso& iso) { set.PutStatic(id, TrimStatic(iso.canvas())); }

void AddWallSet(ArtSet& set, uint16_t corner, uint16_t alongX, uint16_t alongY, uint16_t windowX,
                uint16_t windowY, const WallStyle& style) {
  struct Piece {
    uint16_t id;
    std::function<void(Iso&)> draw;
  };
  Piece pieces[] = {
      {corner, [&](Iso& iso) { DrawCorner(iso, style); }},
      {alongX, [&](Iso& iso) { DrawWall(iso, Axis::X, style, false); }},
      {alongY, [&](Iso& iso) { DrawWall(iso, Axis::Y, style, false); }},
      {windowX, [&](Iso& iso) { DrawWall(iso, Axis::X, style, true); }},
      {windowY, [&](Iso& iso) { DrawWall(iso, Axis::Y, style, true); }},
  };
  for (auto& piece : pieces) {
    Iso iso(48, 44 + 4 * 22);
    piece.draw(iso);
    PutPicture(set, piece.id, iso);
  }
}

}  // namespace

void AddBuildingArt(ArtSet& set) {
  uint32_t stoneSeed = set.SeedFor(Family::Static, demo::kStaticStoneWallX);
  uint32_t plasterSeed = set.SeedFor(Family::Static, demo::kStaticPlasterWallX);
  WallStyle stone{[=](float u, float v) { return StoneBlocks(u, v, stoneSeed); },
                  MakeRgb(150, 144, 134)};
  WallStyle plaster{[=](float u, float v) { return TimberPlaster(u, v, plasterSeed); }, kTimber};
  AddWallSet(set, demo::kStaticStoneWallCorner, demo::kStaticStoneWallX, demo::kStaticStoneWallY,
             demo::kStaticStoneWindowX, demo::kStaticStoneWindowY, stone);
  AddWallSet(set, demo::kStaticPlasterWallCorner, demo::kStaticPlasterWallX,
             demo::kStaticPlasterWallY, demo::kStaticPlasterWindowX, demo::kStaticPlasterWindowY,
             plaster);

  uint32_t doorSeed = set.SeedFor(Family::Static, demo::kStaticDoorSouth);
  struct DoorPiece {
    uint16_t id;
    Axis axis;
    Leaf leaf;
  };
  const DoorPiece doors[] = {
      {demo::kStaticDoorWest, Axis::Y, Leaf::Closed},
      {demo::kStaticDoorSouth, Axis::X, Leaf::Closed},
      {demo::kStaticDoorNorth, Axis::X, Leaf::Closed},
      {demo::kStaticDoorOpenWest, Axis::Y, Leaf::OpenMinusX},
      {demo::kStaticDoorOpenSouth, Axis::X, Leaf::OpenMinusY},
      {demo::kStaticDoorOpenNorth, Axis::X, Leaf::OpenPlusY},
  };
  for (const DoorPiece& d : doors) {
    Iso iso(48, 44 + 4 * 22);
    DrawDoor(iso, d.axis, d.leaf, doorSeed);
    PutPicture(set, d.id, iso);
  }

  uint32_t floorSeed = set.SeedFor(Family::Static, demo::kStaticWoodFloor);
  const std::pair<uint16_t, Pattern> floors[] = {
      {demo::kStaticWoodFloor,
       [=](float s, float t) { return Planks(t, s * 20.0f, floorSeed, MakeRgb(150, 108, 66)); }},
      {demo::kStaticStoneFloor, [=](float s, float t) { return Flagstones(s, t, floorSeed + 1); }},
      {demo::kStaticCaveFloor,
       [=](float s, float t) { return Scale(RoughRock(s, t, floorSeed + 2), 0.8f); }},
      {demo::kStaticHouseMulti,
       [=](float s, float t) { return Planks(s, t * 20.0f, floorSeed + 3, MakeRgb(130, 96, 60)); }},
  };
  for (const auto& [id, pattern] : floors) {
    Iso iso(44, 44);
    DrawFloor(iso, pattern);
    PutPicture(set, id, iso);
  }

  // The four pieces of a roof (inside, eaves, corners) look alike from above.
  uint32_t roofSeed = set.SeedFor(Family::Static, demo::kStaticRoofSlateFirst);
  for (int v = 0; v < 4; ++v) {
    Iso slate(48, 64), thatch(48, 64);
    DrawRoof(
        slate, [=](float s, float t) { return Slate(s, t, roofSeed); }, MakeRgb(60, 50, 44));
    DrawRoof(
        thatch, [=](float s, float t) { return Thatch(s, t, roofSeed + 1); }, MakeRgb(120, 92, 50));
    PutPicture(set, uint16_t(demo::kStaticRoofSlateFirst + v), slate);
    PutPicture(set, uint16_t(demo::kStaticRoofThatchFirst + v), thatch);
  }
}

}  // namespace kv::artgen
