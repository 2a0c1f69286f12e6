// Land tiles (44 x 44 diamonds) and the texture maps of sloped land, both drawn from
// the same ground fields so a slope looks like the flat ground around it.
#include "demo_ids.h"
#include "encode.h"
#include "families.h"
#include "ground.h"

namespace kv::artgen {
namespace {

// One run of consecutive land ids, first to first + count - 1, all drawn from one ground; the
// offset within the run becomes the variant index passed to GroundColour.
struct LandRange {
  uint16_t first;
  int count;
  Ground ground;
};

// Void is listed twice, so kLandVoid and kLandOutsideRegion are drawn from the same ground, seed
// and variant 0; the cave mouth run has a fixed 8 variants instead of kLandVariants.
constexpr LandRange kLandRanges[] = {
    {demo::kLandVoid, 1, Ground::Void},
    {demo::kLandNoDraw, 1, Ground::NoDraw},
    {demo::kLandGrassFirst, demo::kLandVariants, Ground::Grass},
    {demo::kLandSandFirst, demo::kLandVariants, Ground::Sand},
    {demo::kLandDirtFirst, demo::kLandVariants, Ground::Dirt},
    {demo::kLandWaterFirst, demo::kLandVariants, Ground::Water},
    {demo::kLandRockFirst, demo::kLandVariants, Ground::Rock},
    {demo::kLandCliffFirst, demo::kLandVariants, Ground::Cliff},
    {demo::kLandCaveMouthFirst, 8, Ground::CaveMouth},
    {demo::kLandDarkness, 1, Ground::Darkness},
    {demo::kLandOutsideRegion, 1, Ground::Void},
    {demo::kLandCobblesFirst, demo::kLandVariants, Ground::Cobbles},
};

struct TextureOf {
  uint16_t id;
  Ground ground;
};

constexpr TextureOf kTextures[] = {
    {demo::kTextureGrass, Ground::Grass}, {demo::kTextureSand, Ground::Sand},
    {demo::kTextureDirt, Ground::Dirt},   {demo::kTextureRock, Ground::Rock},
    {demo::kTextureCliff, Ground::Cliff}, {demo::kTextureCobbles, Ground::Cobbles},
};

// The seed depends only on the ground, not on the id, so every tile and the texture of one ground
// sample the same field.
uint32_t GroundSeed(ArtSet& set, Ground g) { return set.SeedFor(Family::Land, uint32_t(g)); }

}  // namespace

void AddLandArt(ArtSet& set) {
  for (const LandRange& range : kLandRanges) {
    uint32_t seed = GroundSeed(set, range.ground);
    for (int v = 0; v < range.count; ++v) {
      Canvas tile(kLandSize, kLandSize);
      for (int y = 0; y < kLandSize; ++y)
        for (int x = 0; x < kLandSize; ++x) {
          if (!InLandDiamond(x, y)) continue;
          // Takes the pixel centre and moves the origin to the diamond's top corner, so sx runs
          // about -22..22 and sy 0..44.
          float sx = float(x) + 0.5f - 22.0f, sy = float(y) + 0.5f;
          // Turns the diamond into the unit square of ground space: the top pixel (22, 0) gives
          // about (0.02, 0), the left (0, 22) about (0.02, 1), the bottom (22, 43) about (1,
          // 0.98).
          float wx = (sx + sy) / 44.0f, wy = (sy - sx) / 44.0f;
          tile.Set(x, y, GroundColour(range.ground, wx, wy, seed, v));
        }
      set.PutLand(uint16_t(range.first + v), tile);
    }
  }
}

void AddTextures(ArtSet& set) {
  // Samples the same unit square as a land tile, with variant 0, so a slope's texture matches
  // variant 0 of its flat ground.
  constexpr int kSize = 64;
  for (const TextureOf& t : kTextures) {
    uint32_t seed = GroundSeed(set, t.ground);
    Canvas tex(kSize, kSize);
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x)
        tex.Set(
            x, y,
            GroundColour(t.ground, (float(x) + 0.5f) / kSize, (float(y) + 0.5f) / kSize, seed, 0));
    set.PutTexture(t.id, tex);
  }
}

}  // namespace kv::artgen
