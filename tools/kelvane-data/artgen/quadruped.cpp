/*
 * Poses a four-legged creature and turns the pose into capsule prims. PoseFor maps a motion and
 * its phase t to angles. AddQuadrupedPrims builds the body in a local frame (x across, y from rump
 * to chest, z up), then pitches and rolls it, lowers it onto z = 0 and turns it toward `facing`.
 * Prims gather in a local list first, because the ground drop needs all of them placed.
 */
#include "quadruped.h"

#include <algorithm>

namespace kv::artgen {
namespace {

constexpr float kPi = 3.14159265f;

struct Pose {
  float pitch = 0;                   // body tilt, nose up positive
  float roll = 0;                    // lying on the side
  float neckAngle = 0.7f;            // neck rise above horizontal
  float headDrop = 0;                // nose down
  float legSwing[4] = {0, 0, 0, 0};  // front right, front left, back right, back left
  float legBend[4] = {0.1f, 0.1f, 0.1f, 0.1f};
  float tailLift = 0.3f;
  bool mouthOpen = false;
};

// Walk, Run and Alert use ph, one full turn as t goes from 0 to 1. Eat, Attack, Rear and Hit use
// sin(t * pi), which rises from 0 to 1 at t = 0.5 and falls back to 0.
Pose PoseFor(QuadMotion m, float t) {
  Pose p;
  float ph = 2.0f * kPi * t;
  // Gives leg i the phase offsets[i] of a cycle; its knee bends only while cos(a) is positive, so
  // each leg folds during half of its stride.
  auto gait = [&](const float offsets[4], float amp, float bend) {
    for (int i = 0; i < 4; ++i) {
      float a = ph + 2.0f * kPi * offsets[i];
      p.legSwing[i] = amp * std::sin(a);
      p.legBend[i] = 0.1f + bend * std::max(0.0f, std::cos(a));
    }
  };
  switch (m) {
    case QuadMotion::Stand:
      break;
    case QuadMotion::Walk: {
      // Legs start in the order front right, back left, front left, back right, each a quarter
      // cycle apart.
      const float off[4] = {0.0f, 0.5f, 0.75f, 0.25f};
      gait(off, 0.35f, 0.7f);
      p.neckAngle = 0.6f + 0.05f * std::sin(2.0f * ph);
      break;
    }
    case QuadMotion::Run: {
      const float off[4] = {0.0f, 0.12f, 0.55f, 0.65f};
      gait(off, 0.65f, 1.1f);
      p.pitch = 0.12f * std::sin(ph);
      p.neckAngle = 0.45f;
      p.tailLift = 0.7f;
      break;
    }
    case QuadMotion::Eat:
      // At t = 0 and t = 1 this gives 0.5; at t = 0.5 it gives -0.9, the neck pointing below
      // horizontal.
      p.neckAngle = -0.9f * std::sin(t * kPi) + 0.5f * (1.0f - std::sin(t * kPi));
      p.headDrop = 0.6f * std::sin(t * kPi);
      break;
    case QuadMotion::Alert:
      p.neckAngle = 1.0f;
      p.tailLift = 0.8f * std::sin(ph * 2.0f);
      break;
    case QuadMotion::Attack:
      p.neckAngle = 0.3f;
      p.headDrop = -0.3f * std::sin(t * kPi);
      p.legSwing[0] = p.legSwing[1] = 0.5f * std::sin(t * kPi);
      p.mouthOpen = t > 0.2f && t < 0.8f;
      break;
    case QuadMotion::Rear:
      p.pitch = 0.6f * std::sin(t * kPi);
      p.legSwing[0] = p.legSwing[1] = 1.0f * std::sin(t * kPi);
      p.legBend[0] = p.legBend[1] = 1.2f * std::sin(t * kPi);
      break;
    case QuadMotion::Hit:
      p.pitch = 0.15f * std::sin(t * kPi);
      p.neckAngle = 1.1f * std::sin(t * kPi) + 0.7f * (1 - std::sin(t * kPi));
      break;
    case QuadMotion::Die:
      p.roll = 1.45f * std::min(1.0f, t * 1.2f);
      p.neckAngle = 0.7f - 0.8f * t;
      for (int i = 0; i < 4; ++i) p.legBend[i] = 0.1f + 0.5f * t;
      break;
    case QuadMotion::Lie:
      for (int i = 0; i < 4; ++i) {
        p.legSwing[i] = (i < 2 ? 1.3f : -1.3f) * std::min(1.0f, t * 1.5f);
        p.legBend[i] = 2.4f * std::min(1.0f, t * 1.5f);
      }
      break;
  }
  return p;
}

}  // namespace

void AddQuadrupedPrims(const QuadrupedBuild& b, QuadMotion m, float t, Vec3 facing,
                       std::vector<Prim>& out) {
  Pose p = PoseFor(m, t);
  // Perpendicular to facing in the ground plane; facing (0, 1, 0) gives (-1, 0, 0). Local x is
  // mapped onto this vector.
  const Vec3 right{-facing.y, facing.x, 0};
  std::vector<Prim> local;
  auto cap = [&](Vec3 a, Vec3 c, float ra, float rc, uint8_t mat) {
    local.push_back(Prim{a, c, ra, rc, 0, mat, false});
  };

  // Long enough to reach the ground from the hips when straight.
  float legLen = (b.height - b.girth * 0.2f) / 1.15f;
  float half = b.length * 0.5f;
  Vec3 rump{0, -half, b.height}, chest{0, half, b.height + b.girth * 0.1f};
  cap(rump, chest, b.girth * 0.95f, b.girth, kFur);
  cap(Vec3{0, -half * 0.4f, b.height - b.girth * 0.35f},
      Vec3{0, half * 0.6f, b.height - b.girth * 0.3f}, b.girth * 0.75f, b.girth * 0.7f, kPale);

  // Neck and head.
  Vec3 neckBase = chest + Vec3{0, b.girth * 0.4f, b.girth * 0.3f};
  // The neck rises neckAngle above the forward axis; e.g. 0.7 gives a direction of about (0, 0.76,
  // 0.64).
  Vec3 neckTop = neckBase + Vec3{0, std::cos(p.neckAngle), std::sin(p.neckAngle)} * b.neck;
  cap(neckBase, neckTop, b.girth * 0.6f, b.girth * 0.42f, kFur);
  if (b.mane)
    cap(neckBase + Vec3{0, -1.0f, b.girth * 0.5f}, neckTop + Vec3{0, -1.0f, b.girth * 0.35f},
        b.girth * 0.28f, b.girth * 0.2f, kDarkFur);
  // The head points 0.5 below horizontal plus headDrop, so Attack's negative headDrop lifts the
  // snout.
  float headAngle = -0.5f - p.headDrop;
  Vec3 snout = neckTop + Vec3{0, std::cos(headAngle), std::sin(headAngle)} * b.head;
  cap(neckTop, snout, b.girth * 0.45f, b.girth * 0.28f, kFur);
  cap(snout - Vec3{0, 0.5f, 0}, snout + Vec3{0, 0.3f, -0.2f}, b.girth * 0.27f, b.girth * 0.22f,
      p.mouthOpen ? kMouth : kDarkFur);
  for (float s : {-1.0f, 1.0f}) {
    Vec3 eye = neckTop + (snout - neckTop) * 0.3f + Vec3{s * b.girth * 0.36f, 0, b.girth * 0.18f};
    cap(eye, eye, b.girth * 0.1f + 0.3f, b.girth * 0.1f + 0.3f, kEye);
    Vec3 ear = neckTop + Vec3{s * b.girth * 0.25f, -b.girth * 0.1f, b.girth * 0.35f};
    cap(ear, ear + Vec3{s * 0.5f, -0.5f, b.girth * 0.45f}, b.girth * 0.14f, b.girth * 0.06f,
        kDarkFur);
  }
  // Tail.
  Vec3 tailEnd =
      rump + Vec3{0, -b.tail * std::cos(p.tailLift - 0.6f), b.tail * std::sin(p.tailLift - 0.6f)};
  // With the default tailLift of 0.3 the tail angle is -0.3, so the tail trails back and slightly
  // down from the rump.
  cap(rump + Vec3{0, -b.girth * 0.6f, b.girth * 0.3f}, tailEnd, b.girth * 0.22f,
      b.girth * (b.mane ? 0.3f : 0.12f), b.mane ? kDarkFur : kFur);

  // Legs: 0 front right, 1 front left, 2 back right, 3 back left.
  for (int i = 0; i < 4; ++i) {
    float side = (i % 2 == 0) ? 1.0f : -1.0f;
    bool front = i < 2;
    Vec3 top{side * b.girth * 0.55f, front ? half * 0.85f : -half * 0.85f,
             b.height - b.girth * 0.2f};
    // Back-leg bend is negated, so their lower segment folds the opposite way from the front legs.
    float sw = p.legSwing[i], bend = p.legBend[i] * (front ? 1.0f : -1.0f);
    Vec3 knee = top + Vec3{0, std::sin(sw), -std::cos(sw)} * (legLen * 0.55f);
    // With no swing or bend the two segments add up to 1.15 * legLen, so a straight leg's foot
    // reaches z = 0 directly below the hip.
    Vec3 foot = knee + Vec3{0, std::sin(sw + bend), -std::cos(sw + bend)} * (legLen * 0.6f);
    cap(top, knee, b.legThickness * 1.5f, b.legThickness, kFur);
    cap(knee, foot, b.legThickness, b.legThickness * 0.8f, kFur);
    cap(foot, foot + Vec3{0, 0.8f, -0.6f}, b.legThickness * 0.95f, b.legThickness * 0.9f, kHoof);
  }

  // Pose the whole body: pitch about the back hips, roll onto the side, then stand it
  // on the ground.
  float lowest = 1e9f;
  // Pitch turns about the x axis through the back hips at ground level, then roll turns about the
  // y axis.
  auto place = [&](Vec3 v) {
    Vec3 pivot{0, -half, 0};
    Vec3 d = v - pivot;
    float cp = std::cos(p.pitch), sp = std::sin(p.pitch);
    d = Vec3{d.x, d.y * cp - d.z * sp, d.y * sp + d.z * cp};
    float cr = std::cos(p.roll), sr = std::sin(p.roll);
    d = Vec3{d.x * cr - d.z * sr, d.y, d.x * sr + d.z * cr};
    return pivot + d;
  };
  for (Prim& q : local) {
    q.a = place(q.a);
    q.b = place(q.b);
    // Subtracts each end's radius, so the lowest point is the bottom of a capsule's surface, not
    // of its axis.
    lowest = std::min({lowest, q.a.z - q.ra, q.b.z - q.rb});
  }
  // This is known only after every prim is placed; shifting all of them by it puts the lowest
  // surface at z = 0, whatever the pitch or roll.
  const float drop = lowest;
  for (Prim& q : local) {
    q.a.z -= drop;
    q.b.z -= drop;
    // Into the world: turn to face `facing`, centred on the body.
    auto world = [&](Vec3 v) { return right * v.x + facing * v.y + Vec3{0, 0, v.z}; };
    q.a = world(q.a);
    q.b = world(q.b);
    // Appends to out without clearing it, so several figures can share one list.
    out.push_back(q);
  }
}

}  // namespace kv::artgen
