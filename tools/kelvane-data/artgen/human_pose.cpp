/*
 * Turns an action number and frame into a HumanPose by choosing joint angles and running simple
 * forward kinematics over fixed limb lengths. HumanFrames gives each action's frame count;
 * HumanPoseFor derives a looping phase and a one-shot progress value from it, fills an Angles
 * either through a preset builder (Walk, WarStance, Attack, Mounted) or directly, then calls
 * Build. Build places legs from the hips, bends and turns the upper body about the pelvis, places
 * arms and grip directions, then tips a falling figure and finally either lifts it to the saddle
 * or drops its lowest point onto the ground. Actions without a case keep the default standing
 * Angles.
 */
#include "human_pose.h"

#include <algorithm>

namespace kv::artgen {
namespace {

constexpr float kPi = 3.14159265f;
// Segment lengths in pixels; with straight legs hip to ankle is 31, which with the pelvis at 35
// and the hip 1 lower leaves the ankle at z = 3.
constexpr float kThigh = 15.5f, kShin = 15.5f, kUpperArm = 12.0f, kForearm = 11.5f;

// Joint angles of one pose (radians). Positive swing moves a limb forward; bend
// folds the knee backward or the elbow forward; raise lifts an arm sideways.
struct Angles {
  float bob = 0, lean = 0, twist = 0, fall = 0, fallForward = 0, sink = 0;
  // The defaults give a slight leg spread, a slight knee bend and slightly raised, bent arms, so
  // an unset pose is a relaxed stand rather than rigid.
  float legSwing[2] = {0, 0}, legSpread[2] = {0.04f, 0.04f}, knee[2] = {0.05f, 0.05f};
  float armSwing[2] = {0, 0}, armRaise[2] = {0.12f, 0.12f}, elbow[2] = {0.2f, 0.2f};
  float headTurn = 0;
  bool mounted = false;
  bool plant = true;  // keep the lower foot on the ground
};

Vec3 RotateX(Vec3 p, float a) {  // pitch: +a tips +z toward +y
  float c = std::cos(a), s = std::sin(a);
  // For example lean 0.15 moves the chest point (0,0,15) forward to y ≈ 2.24 and down to z ≈ 14.8.
  return {p.x, p.y * c + p.z * s, -p.y * s + p.z * c};
}
Vec3 RotateZ(Vec3 p, float a) {
  // Rotates about the vertical axis through the origin, turning +x toward +y for positive angles.
  float c = std::cos(a), s = std::sin(a);
  return {p.x * c - p.y * s, p.x * s + p.y * c, p.z};
}

// Swing 0 and raise 0 give (0,0,-1), straight down; swing π/2 gives (0,1,0), straight ahead; raise
// tips the limb out to `side`, which is +1 for the right limb and -1 for the left.
Vec3 LimbDir(float swing, float raise, float side) {
  return Normalized(Vec3{side * std::sin(raise), std::sin(swing) * std::cos(raise),
                         -std::cos(swing) * std::cos(raise)});
}

HumanPose Build(const Angles& a) {
  HumanPose p;
  p.mounted = a.mounted;
  const Vec3 pelvis{0, 0, 35.0f + a.bob};
  for (int s = 0; s < 2; ++s) {
    float side = s == 0 ? 1.0f : -1.0f;
    // Hips sit 4 units either side of the pelvis and 1 below it; index 0 is on +x, the right.
    p.hip[s] = pelvis + Vec3{side * 4.0f, 0, -1.0f};
    Vec3 thigh = LimbDir(a.legSwing[s], a.legSpread[s], side);
    p.knee[s] = p.hip[s] + thigh * kThigh;
    // Subtracting the knee angle from the swing folds the shin backward; the shin gets half the
    // thigh's outward spread.
    Vec3 shin = LimbDir(a.legSwing[s] - a.knee[s], a.legSpread[s] * 0.5f, side);
    p.ankle[s] = p.knee[s] + shin * kShin;
    // The toe offset is fixed in the figure's frame, so the foot always points forward whatever
    // the leg's swing.
    p.toe[s] = p.ankle[s] + Vec3{0, 4.5f, -2.0f};
  }
  // The upper body, bent at the pelvis and turned about it.
  auto upper = [&](Vec3 local) {
    // Lean is applied before twist so the figure bends in its own forward plane and then turns as
    // a whole.
    Vec3 v = RotateX(local, a.lean);
    v = RotateZ(v, a.twist);
    return pelvis + v;
  };
  p.pelvis = pelvis;
  p.chest = upper(Vec3{0, 0, 15});
  p.neck = upper(Vec3{0, 0, 21});
  // The 0.6 offset turned by headTurn and then subtracted leaves the head unchanged at zero turn
  // and shifts it sideways as the turn grows.
  p.head = upper(Vec3{0, 0.5f, 27}) + RotateZ(Vec3{0, 0.6f, 0}, a.headTurn) - Vec3{0, 0.6f, 0};
  for (int s = 0; s < 2; ++s) {
    float side = s == 0 ? 1.0f : -1.0f;
    p.shoulder[s] = upper(Vec3{side * 7.5f, 0, 18});
    // The upper arm turns with the torso's twist and then pitches by 30% of the lean; the forearm
    // below gets the twist alone.
    Vec3 upperArm = RotateZ(RotateX(LimbDir(a.armSwing[s], a.armRaise[s], side), 0), a.twist);
    upperArm = RotateZ(RotateX(upperArm, a.lean * 0.3f), 0);
    p.elbow[s] = p.shoulder[s] + upperArm * kUpperArm;
    // The elbow angle adds to the swing, so bending it lifts the forearm forward.
    Vec3 fore = RotateZ(LimbDir(a.armSwing[s] + a.elbow[s], a.armRaise[s] * 0.6f, side), a.twist);
    p.hand[s] = p.elbow[s] + fore * kForearm;
    // A held thing points ahead of the forearm, turned up from it.
    Vec3 forward = RotateZ(Vec3{0, 1, 0}, a.twist);
    // Keeps the part of the figure's forward direction that is perpendicular to the forearm; the
    // length check below falls back to straight up when that part comes out short.
    Vec3 perp = Normalized(forward - fore * Dot(forward, fore));
    if (Length(perp) < 0.1f) perp = Vec3{0, 0, 1};
    float turn = 1.9f;
    // Turns the forearm by 1.9 rad toward perp; for a forearm pointing straight down and forward
    // (0,1,0), grip ≈ (0, 0.95, 0.32), ahead and slightly up.
    p.grip[s] = Normalized(fore * std::cos(turn) + perp * std::sin(turn));
  }
  // Falling: the whole figure tips about the point between its feet.
  if (a.fall != 0) {
    auto tip = [&](Vec3& v) {
      v = RotateX(v, a.fall);
      v.z -= a.sink;
    };
    // Every joint tips about the x axis through the origin, the ground point between the feet, and
    // then drops by `sink`.
    for (Vec3* v : {&p.pelvis, &p.chest, &p.neck, &p.head}) tip(*v);
    for (int s = 0; s < 2; ++s)
      for (Vec3* v :
           {&p.shoulder[s], &p.elbow[s], &p.hand[s], &p.hip[s], &p.knee[s], &p.ankle[s], &p.toe[s]})
        tip(*v);
    // Grips are directions, so they rotate with the body but do not sink.
    for (int s = 0; s < 2; ++s) p.grip[s] = RotateX(p.grip[s], a.fall);
  }
  if (a.mounted) {
    // Moves the whole figure so the pelvis sits at the saddle; with bob 0 the pelvis is at 35,
    // giving a lift of 2, and the ground plant below is skipped.
    float lift = kSaddleHeight - p.pelvis.z;
    auto up = [&](Vec3& v) { v.z += lift; };
    for (Vec3* v : {&p.pelvis, &p.chest, &p.neck, &p.head}) up(*v);
    for (int s = 0; s < 2; ++s)
      for (Vec3* v :
           {&p.shoulder[s], &p.elbow[s], &p.hand[s], &p.hip[s], &p.knee[s], &p.ankle[s], &p.toe[s]})
        up(*v);
  } else if (a.plant) {
    float lowest = 1e9f;
    // The sole is 2.5 below the ankle and 1 below the toe; subtracting the lowest of these puts it
    // at z = 0, raising the figure when lowest is negative.
    for (int s = 0; s < 2; ++s) lowest = std::min({lowest, p.ankle[s].z - 2.5f, p.toe[s].z - 1.0f});
    if (a.fall != 0)
      lowest = std::min({lowest, p.head.z - 5.5f, p.chest.z - 6.0f, p.pelvis.z - 5.0f});
    for (Vec3* v : {&p.pelvis, &p.chest, &p.neck, &p.head}) v->z -= lowest;
    for (int s = 0; s < 2; ++s)
      for (Vec3* v :
           {&p.shoulder[s], &p.elbow[s], &p.hand[s], &p.hip[s], &p.knee[s], &p.ankle[s], &p.toe[s]})
        v->z -= lowest;
  }
  return p;
}

// Frame i of n maps to 2π·i/n, so frame 5 of 10 is π and the next loop's frame 0 continues
// seamlessly.
float Cycle(int frame, int frames) { return 2.0f * kPi * float(frame) / float(frames); }

Angles Walk(float ph, float stride, float kneeLift, float armSwing, bool armed, bool guard) {
  Angles a;
  float s = std::sin(ph);
  // Legs swing in opposite phase; at ph = π/2 with stride 0.42, leg 0 is 0.42 forward and leg 1 is
  // 0.42 back.
  a.legSwing[0] = stride * s;
  a.legSwing[1] = -stride * s;
  // Each knee lifts only in its half of the cycle; at ph = π, knee 0 is 0.1 + kneeLift while knee
  // 1 stays at 0.1.
  a.knee[0] = 0.1f + kneeLift * std::max(0.0f, -std::cos(ph));
  a.knee[1] = 0.1f + kneeLift * std::max(0.0f, std::cos(ph));
  // The body bobs twice per cycle, highest at ph = 0 and π when both leg swings are 0.
  a.bob = 1.2f * std::cos(2.0f * ph);
  // Each arm swings against the leg on its own side.
  a.armSwing[0] = -armSwing * s;
  a.armSwing[1] = armSwing * s;
  a.elbow[0] = a.elbow[1] = 0.3f + 0.5f * kneeLift;
  // An armed walk holds the right arm forward, ignoring the swing set above.
  if (armed) {
    a.armSwing[0] = 0.5f;
    a.elbow[0] = 0.7f;
  }
  // Guard raises both arms forward and bent, overriding both the swing and the armed setting.
  if (guard) {
    a.armSwing[0] = a.armSwing[1] = 0.7f;
    a.elbow[0] = a.elbow[1] = 1.2f;
    a.armRaise[0] = a.armRaise[1] = 0.3f;
  }
  return a;
}

// Right leg back, left leg forward, knees bent and feet wider than the default, with the upper
// body turned by -0.25.
Angles WarStance(bool twoHanded) {
  Angles a;
  a.legSwing[0] = -0.25f;
  a.legSwing[1] = 0.3f;
  a.knee[0] = a.knee[1] = 0.35f;
  a.legSpread[0] = a.legSpread[1] = 0.15f;
  a.twist = -0.25f;
  a.armSwing[0] = twoHanded ? 0.9f : 0.6f;
  a.elbow[0] = twoHanded ? 0.9f : 1.2f;
  a.armSwing[1] = twoHanded ? 0.9f : 0.4f;
  a.elbow[1] = twoHanded ? 0.9f : 1.3f;
  a.armRaise[1] = 0.3f;
  return a;
}

// An attack: the right arm goes from `from` to `to` (swing angle) over the frames.
Angles Attack(float t, float from, float to, float raise, bool twoHanded) {
  Angles a = WarStance(twoHanded);
  // Lean weight rises from 0 to 1 over the first 40% of the action and then eases back, reaching 1
  // - 0.6·0.4 = 0.76 at t = 1.
  float k = t < 0.4f ? t / 0.4f : 1.0f - (t - 0.4f) * 0.4f;
  // The swing completes at t = 1/1.6 = 0.625 and holds for the remaining frames.
  float e = std::clamp(t * 1.6f, 0.0f, 1.0f);
  a.armSwing[0] = from + (to - from) * e;
  // The raise falls from raise + 0.15 to 0.15 as the swing completes.
  a.armRaise[0] = raise * (1.0f - e) + 0.15f;
  a.elbow[0] = 0.9f * (1.0f - e) + 0.1f;
  // The torso turns from -0.4 to 0.3 over the swing, following the arm.
  a.twist = -0.4f + 0.7f * e;
  a.lean = 0.15f * k;
  if (twoHanded) {
    // A two-handed strike moves the left arm with the right.
    a.armSwing[1] = a.armSwing[0];
    a.elbow[1] = a.elbow[0];
  }
  return a;
}

Angles Mounted(float ph, float amount) {
  Angles a;
  a.mounted = true;
  // Thighs forward and spread wide with knees folded at 1.5 rad, straddling the horse.
  a.legSwing[0] = a.legSwing[1] = 0.9f;
  a.legSpread[0] = a.legSpread[1] = 0.45f;
  a.knee[0] = a.knee[1] = 1.5f;
  a.armSwing[0] = a.armSwing[1] = 0.6f;
  a.elbow[0] = a.elbow[1] = 0.9f;
  // amount scales both the bob and the lean's sway; amount 0 gives a still seat leaning 0.08.
  a.bob = amount * std::sin(ph);
  a.lean = 0.08f + 0.05f * amount * std::cos(ph);
  return a;
}

}  // namespace

int HumanFrames(int action) {
  // Every action from 0 to kHumanActions - 1 has a count here or falls to the default of 5.
  switch (action) {
    case 0:
    case 1:
    case 2:
    case 3:
    case 15:
      return 10;
    case 4:
    case 7:
    case 8:
    case 25:
      return 1;
    case 28:
      return 7;
    default:
      return 5;
  }
}

HumanPose HumanPoseFor(int action, int frame) {
  int frames = HumanFrames(action);
  // ph drives looping actions over one full cycle per stored frame set.
  float ph = Cycle(frame, frames);
  // t drives one-shot actions and is exactly 1 on the last frame, e.g. 5 frames give t = 0, 0.25,
  // 0.5, 0.75, 1; a single frame gives 0.
  float t = frames > 1 ? float(frame) / float(frames - 1) : 0.0f;
  Angles a;
  switch (action) {
    case 0:
      a = Walk(ph, 0.42f, 0.6f, 0.35f, false, false);
      break;
    case 1:
      a = Walk(ph, 0.42f, 0.6f, 0.3f, true, false);
      break;
    case 2:
      // Faster gait: longer stride, higher knees, wider arm swing, a forward lean and 1.6 times
      // the bob.
      a = Walk(ph, 0.72f, 1.2f, 0.6f, false, false);
      a.lean = 0.18f;
      a.bob *= 1.6f;
      break;
    case 3:
      a = Walk(ph, 0.72f, 1.2f, 0.5f, true, false);
      a.lean = 0.18f;
      a.bob *= 1.6f;
      break;
    case 4:
      // Still standing in the default Angles.
      break;
    case 5:
      a.headTurn = 0.5f * std::sin(ph);
      break;
    case 6:
      // Both arms rise and fall once, peaking at 1.5 rad when t = 0.5.
      a.armRaise[0] = a.armRaise[1] = 0.3f + 1.2f * std::sin(t * kPi);
      a.elbow[0] = a.elbow[1] = 0.3f;
      break;
    case 7:
      a = WarStance(false);
      break;
    case 8:
      a = WarStance(true);
      break;
    case 9:
      // The three swing arcs, one-handed here and two-handed in cases 12 to 14.
      a = Attack(t, -0.9f, 1.1f, 1.1f, false);
      break;
    case 10:
      a = Attack(t, 0.1f, 1.5f, 0.2f, false);
      break;
    case 11:
      a = Attack(t, 2.6f, 0.9f, 0.2f, false);
      break;
    case 12:
      a = Attack(t, -0.9f, 1.1f, 1.1f, true);
      break;
    case 13:
      a = Attack(t, 0.1f, 1.5f, 0.2f, true);
      break;
    case 14:
      a = Attack(t, 2.6f, 0.9f, 0.2f, true);
      break;
    case 15:
      a = Walk(ph, 0.4f, 0.6f, 0.1f, false, true);
      break;
    case 16:
    case 17:
      // The same forward arm motion with two reaches: 1.4 rad for 16 and 2.6 rad, with a wider
      // raise, for 17.
      a.armSwing[0] = a.armSwing[1] =
          action == 16 ? 1.4f * std::sin(t * kPi) : 2.6f * std::sin(t * kPi);
      a.armRaise[0] = a.armRaise[1] = action == 16 ? 0.2f : 0.6f;
      a.elbow[0] = a.elbow[1] = 0.2f;
      break;
    case 18:
    case 19:
    case 27:
      a = WarStance(false);
      a.armSwing[1] = 1.5f;
      a.elbow[1] = 0.1f;
      a.armSwing[0] = 1.4f;
      // The right elbow straightens from 1.4 to 0 over the action while the left arm stays held
      // forward.
      a.elbow[0] = 1.4f * (1.0f - t);
      if (action == 27) {
        // Case 27 keeps the arm angles just set but takes everything else from a mounted seat.
        Angles m = Mounted(ph, 0.5f);
        m.armSwing[0] = a.armSwing[0];
        m.armSwing[1] = a.armSwing[1];
        m.elbow[0] = a.elbow[0];
        m.elbow[1] = a.elbow[1];
        a = m;
      }
      break;
    case 20:
      // The figure leans back and spreads its arms, peaking mid-action.
      a.lean = -0.35f * std::sin(t * kPi);
      a.armRaise[0] = a.armRaise[1] = 0.5f * std::sin(t * kPi);
      break;
    case 21:
    case 22: {
      float d = action == 21 ? -1.0f : 1.0f;  // backward or forward
      // d is -1 for 21 and 1 for 22; the tip reaches its full 1.45 rad at t ≈ 0.87 and holds,
      // while the arms swing against the fall.
      a.fall = d * 1.45f * std::min(1.0f, t * 1.15f);
      a.knee[0] = a.knee[1] = 0.4f * t;
      a.armRaise[0] = a.armRaise[1] = 0.2f + 0.9f * t;
      a.armSwing[0] = a.armSwing[1] = -d * 0.8f * t;
      break;
    }
    case 23:
      a = Mounted(ph, 1.2f);
      break;
    case 24:
      // The fastest mounted gait bobs 2.4 and leans further forward.
      a = Mounted(ph, 2.4f);
      a.lean = 0.25f;
      break;
    case 25:
      a = Mounted(0, 0.0f);
      break;
    case 26: {
      Angles m = Mounted(ph, 0.6f);
      // Only the right arm and a reduced twist come from the one-handed attack; legs and seat stay
      // mounted.
      Angles h = Attack(t, -0.9f, 1.1f, 1.1f, false);
      m.armSwing[0] = h.armSwing[0];
      m.armRaise[0] = h.armRaise[0];
      m.elbow[0] = h.elbow[0];
      m.twist = h.twist * 0.6f;
      a = m;
      break;
    }
    case 28:
      a = Mounted(ph, 0.3f);
      // Mounted, with the left arm held up and bent.
      a.armSwing[1] = 1.0f;
      a.elbow[1] = 1.2f;
      break;
    case 29:
      a = Mounted(0, 0.0f);
      // A still seat leaning back and returning.
      a.lean = -0.3f * std::sin(t * kPi);
      break;
    case 30:
      a = WarStance(false);
      a.armSwing[1] = 1.2f;
      a.elbow[1] = 1.4f;
      a.armRaise[1] = 0.6f;
      break;
    case 31:
      a = Attack(t, 0.2f, 1.55f, 0.3f, false);
      // Overrides the attack's elbow so it straightens from 1.6 to 0 across the whole action.
      a.elbow[0] = 1.6f * (1.0f - t);
      break;
    case 32:
      // A forward bow of up to 0.9 rad with the arms drifting slightly forward.
      a.lean = 0.9f * std::sin(t * kPi);
      a.armSwing[0] = a.armSwing[1] = 0.3f * std::sin(t * kPi);
      break;
    case 33:
      // A single right-arm gesture that rises, bends and returns over the action.
      a.armSwing[0] = 2.3f * std::sin(t * kPi);
      a.armRaise[0] = 0.9f * std::sin(t * kPi);
      a.elbow[0] = 2.2f * std::sin(t * kPi);
      break;
    case 34:
      a.armSwing[0] = 1.2f * std::sin(t * kPi);
      a.elbow[0] = 2.4f * std::sin(t * kPi);
      a.lean = 0.1f;
      break;
    default:
      break;
  }
  return Build(a);
}

}  // namespace kv::artgen
