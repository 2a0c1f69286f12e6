#pragma once
// The human skeleton and its poses for every action of the human bodies. Positions are
// in the figure's own frame: x toward its right, y forward, z up, in pixels; the
// ground point between the feet is the origin.
#include "figure.h"

namespace kv::artgen {

struct HumanPose {
  Vec3 pelvis, chest, neck, head;
  Vec3 shoulder[2], elbow[2], hand[2];  // 0 = right, 1 = left
  Vec3 hip[2], knee[2], ankle[2], toe[2];
  Vec3 grip[2];  // the way a held thing points from each hand
  bool mounted = false;
};

constexpr int kHumanActions = 35;

// Frames stored for an action (1 for still poses).
int HumanFrames(int action);
HumanPose HumanPoseFor(int action, int frame);

// The horse's back (its body's centre height and radius) and the rider's seat on it.
constexpr float kHorseBack = 28.0f;
constexpr float kHorseGirth = 10.0f;
constexpr float kSaddleHeight = kHorseBack + kHorseGirth - 1.0f;

}  // namespace kv::artgen
