// The human bodies 400 and 401 and every piece of equipment's frames, rendered from
// one pose per frame so the layers always line up.
#include <array>

#include "anim_encode.h"
#include "anim_humans.h"
#include "demo_ids.h"
#include "human_parts.h"

namespace kv::artgen {
namespace {

struct LayerBody {
  uint8_t layer;
  int body;
};

constexpr LayerBody kLayerBodies[] = {
    {kLayerMaleBody, 400}, {kLayerFemaleBody, 401},
    {kLayerShirt, 500},    {kLayerPants, 501},
    {kLayerBoots, 502},    {kLayerRobe, 503},
    {kLayerShroud, 504},   {kLayerHair, 505},
    {kLayerBeard, 506},    {kLayerBackpack, demo::kBackpackAnim},
    {kLayerSword, 0x260},  {kLayerAxe, 0x263},
    {kLayerTorch, 0x241},  {kLayerCap, demo::kCapAnim},
};

AnimPalette HumanPalette() {
  return MakeAnimPalette({{
      {Grey(34), Grey(236)},                           // skin (grey, for partial skin hues)
      {MakeRgb(30, 18, 18), MakeRgb(110, 50, 40)},     // eyes and mouth
      {Grey(30), Grey(242)},                           // cloth
      {MakeRgb(36, 22, 12), MakeRgb(176, 124, 74)},    // leather
      {Grey(14), Grey(176)},                           // dark cloth and hair
      {MakeRgb(44, 48, 60), MakeRgb(236, 240, 252)},   // steel
      {MakeRgb(40, 26, 14), MakeRgb(170, 120, 70)},    // wood
      {MakeRgb(170, 50, 10), MakeRgb(255, 244, 170)},  // flame and gold
  }});
}

}  // namespace

Vec3 FacingForSlot(int slot) {
  // Stored directions 3, 4, 5, 6, 7 face down, down-left, left, up-left and up on the
  // screen; the ground is drawn at half height, so y doubles.
  static constexpr float kScreen[5][2] = {{0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}};
  return Normalized(Vec3{kScreen[slot][0], 2.0f * kScreen[slot][1], 0});
}

size_t AnimEntryNumber(int body, int action, int slot) {
  if (body < 200) return size_t(body) * 110 + size_t(action) * 5 + size_t(slot);
  if (body < 400) return 22000 + size_t(body - 200) * 65 + size_t(action) * 5 + size_t(slot);
  return 35000 + size_t(body - 400) * 175 + size_t(action) * 5 + size_t(slot);
}

void AddHumanAnimations(ArtSet& set) {
  const AnimPalette palette = HumanPalette();
  FrameRaster raster(128, 128, 64, 104, kHumanLayerCount);
  std::vector<Prim> prims;
  for (int action = 0; action < kHumanActions; ++action) {
    int frames = HumanFrames(action);
    for (int slot = 0; slot < 5; ++slot) {
      std::array<std::vector<LayerImage>, kHumanLayerCount> images;
      for (int f = 0; f < frames; ++f) {
        prims.clear();
        AddHumanPrims(HumanPoseFor(action, f), FacingForSlot(slot), 1.0f, prims);
        raster.Reset();
        for (const Prim& p : prims) raster.Add(p);
        for (const LayerBody& lb : kLayerBodies)
          images[lb.layer].push_back(raster.Extract(lb.layer));
      }
      for (const LayerBody& lb : kLayerBodies)
        set.anims.Put(AnimEntryNumber(lb.body, action, slot),
                      EncodeAnimEntry(palette, images[lb.layer]));
    }
  }
  // The game master's body wears the hooded shroud.
  for (size_t e = 0; e < 175; ++e)
    set.anims.Alias(AnimEntryNumber(0x3DB, 0, 0) + e, AnimEntryNumber(504, 0, 0) + e);
}

}  // namespace kv::artgen
