#pragma once
// Four-legged creatures: proportions, a pose for each of their actions, and the
// primitives of a pose.
#include <vector>

#include "figure.h"

namespace kv::artgen {

struct QuadrupedBuild {
  float height;      // of the back above the ground
  float length;      // from the rump to the chest
  float girth;       // the body's radius
  float neck, head;  // neck length, head length
  float legThickness;
  float tail;
  bool mane;
};

enum class QuadMotion { Stand, Walk, Run, Eat, Alert, Attack, Rear, Hit, Die, Lie };

// Materials of a creature palette.
enum QuadMaterial : uint8_t { kFur = 0, kDarkFur, kPale, kEye, kHoof, kMouth };

// Prims of `build` in motion `m` at `t` (0..1 through the motion), facing `facing`.
void AddQuadrupedPrims(const QuadrupedBuild& build, QuadMotion m, float t, Vec3 facing,
                       std::vector<Prim>& out);

}  // namespace kv::artgen
