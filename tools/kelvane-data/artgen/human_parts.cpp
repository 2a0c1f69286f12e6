/*
 * Emits the capsule primitives of a human figure in one pose, for every body variant and every
 * piece of equipment, each tagged with a layer and a material, into one caller-owned vector. A
 * Builder holds the figure's right and forward axes and a scale, and its World maps pose-local
 * points (x right, y forward, z up) into world space so every part function can work in the pose's
 * own frame. The part functions read joint positions from HumanPose and append capsules through
 * Cap, with Ball as a capsule whose two ends coincide. AddHumanPrims runs every part function on
 * each call, so all layers are present in the output and the order of prims follows the order of
 * those calls.
 */
#include "human_parts.h"

namespace kv::artgen {
namespace {

// Appends to `out` by reference, so a Builder must not outlive the vector it was built with.
struct Builder {
  Vec3 forward, right;
  float scale;
  std::vector<Prim>& out;

  // Local x goes along `right`, local y along `forward` and z stays vertical; for example, facing
  // (0,1,0) gives right (-1,0,0), so local (2,3,4) at scale 1 lands at (-2,3,4).
  Vec3 World(Vec3 local) const {
    return right * (local.x * scale) + forward * (local.y * scale) + Vec3{0, 0, local.z * scale};
  }
  void Cap(Vec3 a, Vec3 b, float ra, float rb, uint8_t layer, uint8_t material) {
    // Radii get the same scale factor as positions, so a figure at scale 2 is twice as thick as
    // well as twice as tall.
    out.push_back(Prim{World(a), World(b), ra * scale, rb * scale, layer, material, false});
  }
  void Ball(Vec3 c, float r, uint8_t layer, uint8_t material) { Cap(c, c, r, r, layer, material); }
};

// t = 0 gives a and t = 1 gives b; values between move linearly along the segment.
Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }

void Body(Builder& b, const HumanPose& p, uint8_t layer, bool female) {
  // The female body gets wider hips (5.6 against 5.0) and shoulders pulled in by 1.2 units from
  // each end.
  float hipR = female ? 5.6f : 5.0f, shoulderIn = female ? 1.2f : 0.0f;
  b.Cap(p.pelvis, p.chest, female ? 5.6f : 6.2f, female ? 6.0f : 7.0f, layer, kSkin);
  // Each end moves shoulderIn / 15 of the way toward the other, e.g. 1.2 / 15 = 0.08, while 0
  // keeps the full span for the male body.
  b.Cap(Lerp(p.shoulder[0], p.shoulder[1], shoulderIn / 15.0f),
        Lerp(p.shoulder[1], p.shoulder[0], shoulderIn / 15.0f), 3.4f, 3.4f, layer, kSkin);
  b.Cap(p.hip[0], p.hip[1], hipR, hipR, layer, kSkin);
  b.Cap(p.neck, p.head, 2.2f, 2.2f, layer, kSkin);
  b.Ball(p.head, 5.2f, layer, kSkin);
  if (female)
    for (int s = 0; s < 2; ++s)
      b.Ball(Lerp(p.chest, p.shoulder[s], 0.35f) + Vec3{0, 4.6f, -3.0f}, 2.6f, layer, kSkin);
  for (int s = 0; s < 2; ++s) {
    b.Cap(p.shoulder[s], p.elbow[s], 2.6f, 2.2f, layer, kSkin);
    b.Cap(p.elbow[s], p.hand[s], 2.2f, 1.8f, layer, kSkin);
    b.Ball(p.hand[s], 2.1f, layer, kSkin);
    b.Cap(p.hip[s], p.knee[s], 3.5f, 2.8f, layer, kSkin);
    b.Cap(p.knee[s], p.ankle[s], 2.8f, 2.0f, layer, kSkin);
    b.Cap(p.ankle[s], p.toe[s], 1.9f, 1.7f, layer, kSkin);
  }
  // Eyes and mouth on the face, turned the way the head looks.
  Vec3 fwd = Normalized(Vec3{p.head.x - p.neck.x, 1.0f, 0.0f});
  // Perpendicular to fwd in the ground plane: fwd (0,1,0) gives side (1,0,0), the figure's right,
  // so the eyes spread across the face.
  Vec3 side{fwd.y, -fwd.x, 0};
  for (float s : {-1.0f, 1.0f})
    b.Ball(p.head + fwd * 4.6f + side * (s * 1.9f) + Vec3{0, 0, 0.8f}, 0.8f, layer, kFeature);
  // The mouth is a thin capsule 2 units wide, 2.4 below the head centre and level with the eyes'
  // depth.
  b.Cap(p.head + fwd * 4.6f + side * -1.0f + Vec3{0, 0, -2.4f},
        p.head + fwd * 4.6f + side * 1.0f + Vec3{0, 0, -2.4f}, 0.5f, 0.5f, layer, kFeature);
}

void Shirt(Builder& b, const HumanPose& p) {
  // Radii exceed the bare torso's (6.9/7.7 against up to 6.2/7.0), so the shirt encloses the skin
  // capsule, and it starts 2 units below the pelvis.
  b.Cap(p.pelvis + Vec3{0, 0, -2.0f}, p.chest, 6.9f, 7.7f, kLayerShirt, kCloth);
  b.Cap(p.shoulder[0], p.shoulder[1], 4.0f, 4.0f, kLayerShirt, kCloth);
  for (int s = 0; s < 2; ++s) {
    b.Cap(p.shoulder[s], p.elbow[s], 3.2f, 2.8f, kLayerShirt, kCloth);
    // Sleeves stop 65% of the way from elbow to hand, leaving the wrist bare.
    b.Cap(p.elbow[s], Lerp(p.elbow[s], p.hand[s], 0.65f), 2.8f, 2.5f, kLayerShirt, kCloth);
  }
}

void Pants(Builder& b, const HumanPose& p) {
  b.Cap(p.hip[0], p.hip[1], 6.1f, 6.1f, kLayerPants, kDarkCloth);
  // The waist capsule runs from 4.5 above the pelvis to 1 below it, covering the hip joint.
  b.Cap(p.pelvis + Vec3{0, 0, 4.5f}, p.pelvis + Vec3{0, 0, -1.0f}, 7.0f, 6.6f, kLayerPants,
        kDarkCloth);
  for (int s = 0; s < 2; ++s) {
    b.Cap(p.hip[s], p.knee[s], 4.4f, 3.7f, kLayerPants, kDarkCloth);
    // Legs reach 90% of the shin, so they overlap boots that begin 45% down from the knee.
    b.Cap(p.knee[s], Lerp(p.knee[s], p.ankle[s], 0.9f), 3.7f, 3.0f, kLayerPants, kDarkCloth);
  }
  // A leather belt 13 units wide across the front of the pelvis at the top of the waist.
  b.Cap(p.pelvis + Vec3{-6.5f, 0, 5.0f}, p.pelvis + Vec3{6.5f, 0, 5.0f}, 1.6f, 1.6f, kLayerPants,
        kLeather);
}

void Boots(Builder& b, const HumanPose& p) {
  for (int s = 0; s < 2; ++s) {
    b.Cap(Lerp(p.knee[s], p.ankle[s], 0.45f), p.ankle[s], 3.6f, 3.1f, kLayerBoots, kLeather);
    // The foot capsule ends 0.5 ahead of the toe so the boot covers the toe's rounded end.
    b.Cap(p.ankle[s], p.toe[s] + Vec3{0, 0.5f, 0}, 2.8f, 2.4f, kLayerBoots, kLeather);
  }
}

// One shape for both robe and shroud; the caller picks layer and material, and `hood` adds a ball
// around the head.
void Robe(Builder& b, const HumanPose& p, uint8_t layer, uint8_t material, bool hood) {
  b.Cap(p.pelvis + Vec3{0, 0, -2.0f}, p.chest, 7.6f, 8.4f, layer, material);
  b.Cap(p.shoulder[0], p.shoulder[1], 4.8f, 4.8f, layer, material);
  for (int s = 0; s < 2; ++s) {
    b.Cap(p.shoulder[s], p.elbow[s], 3.8f, 3.6f, layer, material);
    b.Cap(p.elbow[s], Lerp(p.elbow[s], p.hand[s], 0.8f), 3.6f, 4.0f, layer, material);
  }
  // The skirt falls from the hips to between the feet, widening.
  Vec3 feet = Lerp(p.ankle[0], p.ankle[1], 0.5f) + Vec3{0, 0, 1.5f};
  // A mounted figure's feet hang on either side of the horse, so the skirt ends 4 units below the
  // knees' midpoint instead.
  if (p.mounted) feet = Lerp(p.knee[0], p.knee[1], 0.5f) + Vec3{0, 0, -4.0f};
  b.Cap(p.pelvis, feet, 7.8f, 10.0f, layer, material);
  for (int s = 0; s < 2; ++s)
    b.Cap(p.hip[s], Lerp(p.knee[s], p.ankle[s], 0.7f), 5.0f, 5.5f, layer, material);
  // The hood ball is set 1.2 back and 0.6 up from the head centre and is larger than the head (6.4
  // against 5.2).
  if (hood) b.Ball(p.head + Vec3{0, -1.2f, 0.6f}, 6.4f, layer, material);
}

void Hair(Builder& b, const HumanPose& p) {
  Vec3 back{0, -1.9f, 1.6f};
  // The hair ball sits behind and above the head centre, leaving the face clear.
  b.Ball(p.head + back, 5.6f, kLayerHair, kDarkCloth);
  b.Cap(p.head + Vec3{0, -2.5f, 0}, p.neck + Vec3{0, -2.5f, 1.0f}, 4.2f, 3.2f, kLayerHair,
        kDarkCloth);
}

void Beard(Builder& b, const HumanPose& p) {
  // Same forward estimate as the face in Body, so the beard follows the eyes and mouth.
  Vec3 fwd = Normalized(Vec3{p.head.x - p.neck.x, 1.0f, 0.0f});
  b.Cap(p.head + fwd * 3.0f + Vec3{0, 0, -2.6f}, p.head + fwd * 3.4f + Vec3{0, 0, -5.5f}, 3.4f,
        2.4f, kLayerBeard, kDarkCloth);
}

// A round cap over the crown with a short peak; the eyes stay clear below it.
void WornCap(Builder& b, const HumanPose& p) {
  Vec3 fwd = Normalized(Vec3{p.head.x - p.neck.x, 1.0f, 0.0f});
  b.Ball(p.head + Vec3{0, -0.8f, 3.2f}, 5.0f, kLayerCap, kCloth);
  // The peak runs forward from 2.0 to 6.2 units ahead of the head, tapering from 2.4 to 1.0.
  b.Cap(p.head + fwd * 2.0f + Vec3{0, 0, 3.0f}, p.head + fwd * 6.2f + Vec3{0, 0, 2.6f}, 2.4f, 1.0f,
        kLayerCap, kCloth);
}

void Backpack(Builder& b, const HumanPose& p) {
  // The pack hangs 6.5 units behind the torso (negative y is backward).
  Vec3 back = Vec3{0, -6.5f, 0};
  b.Cap(p.chest + back + Vec3{0, 0, 1.0f}, p.pelvis + back + Vec3{0, 0, 5.0f}, 4.6f, 4.8f,
        kLayerBackpack, kLeather);
  b.Ball(p.chest + back + Vec3{0, 0, 2.5f}, 3.6f, kLayerBackpack, kLeather);
}

void Sword(Builder& b, const HumanPose& p) {
  // The sword is always in hand 0 (the right) and points along that hand's grip direction.
  Vec3 hand = p.hand[0], dir = p.grip[0];
  // The blade runs from 2.5 to 20 units out along the grip and tapers from 1.1 to 0.5.
  b.Cap(hand + dir * 2.5f, hand + dir * 20.0f, 1.1f, 0.5f, kLayerSword, kSteel);
  // Horizontal perpendicular to the blade, tilted up by 0.3 before normalising, so the crossguard
  // is not flat.
  Vec3 across = Normalized(Vec3{dir.y, -dir.x, 0.3f});
  b.Cap(hand + dir * 2.2f + across * 3.0f, hand + dir * 2.2f - across * 3.0f, 0.8f, 0.8f,
        kLayerSword, kFlame);
  // The grip runs from 2.5 behind the hand to 1.5 ahead, overlapping the crossguard at 2.2.
  b.Cap(hand - dir * 2.5f, hand + dir * 1.5f, 0.9f, 0.9f, kLayerSword, kWood);
}

void Axe(Builder& b, const HumanPose& p) {
  Vec3 hand = p.hand[0], dir = p.grip[0];
  // The haft extends 7 units behind the hand and 20 ahead, with the head mounted near its end at
  // 17.
  b.Cap(hand - dir * 7.0f, hand + dir * 20.0f, 1.0f, 1.0f, kLayerAxe, kWood);
  Vec3 across = Normalized(Vec3{dir.y, -dir.x, 0.2f});
  b.Cap(hand + dir * 17.0f, hand + dir * 17.0f + across * 5.5f, 3.2f, 1.4f, kLayerAxe, kSteel);
}

void Torch(Builder& b, const HumanPose& p) {
  // The torch is in hand 1 (the left); adding 1.5 to z before normalising tilts the grip direction
  // upward so the flame stands above the hand.
  Vec3 hand = p.hand[1], up = Normalized(p.grip[1] + Vec3{0, 0, 1.5f});
  b.Cap(hand - up * 2.0f, hand + up * 9.0f, 1.0f, 1.2f, kLayerTorch, kWood);
  b.Ball(hand + up * 11.5f, 2.5f, kLayerTorch, kFlame);
}

}  // namespace

void AddHumanPrims(const HumanPose& pose, Vec3 facing, float scale, std::vector<Prim>& out) {
  // `right` is `facing` turned a quarter turn in the ground plane: facing (1,0,0) gives right
  // (0,1,0).
  Builder b{facing, Vec3{-facing.y, facing.x, 0}, scale, out};
  Body(b, pose, kLayerMaleBody, false);
  // The female body goes after all male-body calls but before the equipment, so its prims follow
  // the male body's in the vector.
  Body(b, pose, kLayerFemaleBody, true);
  Shirt(b, pose);
  Pants(b, pose);
  Boots(b, pose);
  Robe(b, pose, kLayerRobe, kCloth, false);
  Robe(b, pose, kLayerShroud, kDarkCloth, true);
  Hair(b, pose);
  Beard(b, pose);
  WornCap(b, pose);
  Backpack(b, pose);
  Sword(b, pose);
  Axe(b, pose);
  Torch(b, pose);
}

}  // namespace kv::artgen
