#pragma once
// The primitives of the human body and of each piece of equipment for one pose, in
// world space for a facing direction.
#include <vector>

#include "figure.h"
#include "human_pose.h"

namespace kv::artgen {

// Layers of one human frame: the male body, the equipment (by animation body) and the
// female body last.
enum HumanLayer : uint8_t {
  kLayerMaleBody = 0,
  kLayerShirt,
  kLayerPants,
  kLayerBoots,
  kLayerRobe,
  kLayerShroud,
  kLayerHair,
  kLayerBeard,
  kLayerBackpack,
  kLayerSword,
  kLayerAxe,
  kLayerTorch,
  kLayerCap,
  kLayerFemaleBody,
  kHumanLayerCount
};

// Materials of the human palette.
enum HumanMaterial : uint8_t {
  kSkin = 0,
  kFeature,
  kCloth,
  kLeather,
  kDarkCloth,
  kSteel,
  kWood,
  kFlame
};

// `facing` is the figure's forward direction on the ground (x right, y toward the
// viewer). `scale` grows the figure (1 for people).
void AddHumanPrims(const HumanPose& pose, Vec3 facing, float scale, std::vector<Prim>& out);

}  // namespace kv::artgen
