// The creatures: a horse (200) and a dog (217) of the middle body group, and a wolf
// (30) and an orc (1) of the first group.
#include <functional>

#include "anim_encode.h"
#include "anim_humans.h"
#include "families.h"
#include "human_parts.h"
#include "human_pose.h"
#include "quadruped.h"

namespace kv::artgen {
namespace {

// One action: the motion to pose, and how many frames it has in each direction slot.
struct Step {
  QuadMotion motion;
  int frames;
};

// The middle group's 13 actions: walk, run, stand, then idle, fighting and dying.
constexpr Step kMiddleGroup[13] = {
    {QuadMotion::Walk, 5},  {QuadMotion::Run, 5},    {QuadMotion::Stand, 1}, {QuadMotion::Eat, 5},
    {QuadMotion::Alert, 5}, {QuadMotion::Attack, 5}, {QuadMotion::Rear, 5},  {QuadMotion::Hit, 5},
    {QuadMotion::Die, 5},   {QuadMotion::Stand, 1},  {QuadMotion::Alert, 5}, {QuadMotion::Lie, 5},
    {QuadMotion::Die, 5},
};

// The first group's 22 actions for a four-legged body (19 is its run).
constexpr Step kFirstGroupQuad[22] = {
    {QuadMotion::Walk, 10}, {QuadMotion::Stand, 1},  {QuadMotion::Die, 5},
    {QuadMotion::Die, 5},   {QuadMotion::Attack, 5}, {QuadMotion::Attack, 5},
    {QuadMotion::Rear, 5},  {QuadMotion::Alert, 5},  {QuadMotion::Eat, 5},
    {QuadMotion::Alert, 5}, {QuadMotion::Hit, 5},    {QuadMotion::Lie, 5},
    {QuadMotion::Stand, 1}, {QuadMotion::Stand, 1},  {QuadMotion::Stand, 1},
    {QuadMotion::Stand, 1}, {QuadMotion::Stand, 1},  {QuadMotion::Stand, 1},
    {QuadMotion::Stand, 1}, {QuadMotion::Run, 10},   {QuadMotion::Stand, 1},
    {QuadMotion::Stand, 1},
};

// The orc's 22 actions taken from the human ones (walk, stand, deaths, two-handed
// attacks, war stance, eating, looking about, being hit, casting, bowing; 19 runs).
constexpr int kOrcFromHuman[22] = {0,  4,  22, 21, 12, 13, 14, 8, 34, 5, 20,
                                   16, 32, 4,  4,  4,  4,  4,  4, 2,  4, 4};

using FrameSource = std::function<void(int action, int frame, Vec3 facing, std::vector<Prim>& out)>;

// For every action and each of the 5 direction slots, this renders framesOf(action) frames and
// stores them as one encoded entry keyed by AnimEntryNumber(body, action, slot). The horse's 13
// actions, for example, give 65 entries. One raster is reused and reset before each frame. Every
// prim is forced onto layer 0, so Extract(0) returns a single image holding all the parts.
void AddBody(ArtSet& set, int body, int actions, const std::function<int(int)>& framesOf,
             const FrameSource& source, const AnimPalette& palette) {
  FrameRaster raster(160, 140, 80, 110, 1);
  std::vector<Prim> prims;
  for (int action = 0; action < actions; ++action)
    for (int slot = 0; slot < 5; ++slot) {
      std::vector<LayerImage> images;
      for (int f = 0; f < framesOf(action); ++f) {
        // The source appends to prims, so the list is cleared before each frame.
        prims.clear();
        source(action, f, FacingForSlot(slot), prims);
        raster.Reset();
        for (Prim p : prims) {
          p.layer = 0;
          raster.Add(p);
        }
        images.push_back(raster.Extract(0));
      }
      set.anims.Put(AnimEntryNumber(body, action, slot), EncodeAnimEntry(palette, images));
    }
}

// Each frame's motion phase t is worked out from its frame number. Walk and run divide by n, so 5
// frames give t = 0, 0.2, 0.4, 0.6, 0.8 and the cycle never repeats its first pose. Other motions
// divide by n - 1, so 5 frames give 0, 0.25, 0.5, 0.75, 1 and end on the final pose. A single
// frame always uses t = 0.
void AddQuadruped(ArtSet& set, int body, const QuadrupedBuild& build, const Step* steps,
                  int actions, const AnimPalette& palette) {
  AddBody(
      set, body, actions, [&](int a) { return steps[a].frames; },
      [&](int a, int f, Vec3 facing, std::vector<Prim>& out) {
        int n = steps[a].frames;
        float t = n > 1 ? float(f) / float(steps[a].motion == QuadMotion::Walk ||
                                                   steps[a].motion == QuadMotion::Run
                                               ? n
                                               : n - 1)
                        : 0.0f;
        AddQuadrupedPrims(build, steps[a].motion, t, facing, out);
      },
      palette);
}

// Builds a palette of eight dark/light pairs. The fur pair fills the first, seventh and eighth
// entries, the mane and pale pairs fill the second and third, and the fourth to sixth entries are
// the same for every creature.
AnimPalette FurPalette(Rgb furDark, Rgb fur, Rgb maneDark, Rgb mane, Rgb paleDark, Rgb pale) {
  return MakeAnimPalette({{{furDark, fur},
                           {maneDark, mane},
                           {paleDark, pale},
                           {MakeRgb(4, 4, 6), MakeRgb(70, 60, 50)},
                           {MakeRgb(20, 18, 16), MakeRgb(110, 100, 90)},
                           {MakeRgb(60, 10, 10), MakeRgb(210, 90, 90)},
                           {furDark, fur},
                           {furDark, fur}}});
}

}  // namespace

// The horse and dog use the 13 middle-group steps, and the wolf uses the 22 first-group steps. The
// orc is built from human poses instead of a quadruped build.
void AddCreatureAnimations(ArtSet& set) {
  const QuadrupedBuild horse{kHorseBack, 38, kHorseGirth, 14, 12, 2.5f, 14, true};
  const QuadrupedBuild dog{12, 15, 4.5f, 5, 6.5f, 1.3f, 7, false};
  const QuadrupedBuild wolf{16, 22, 6.0f, 7, 8.5f, 1.6f, 11, false};
  AddQuadruped(set, 200, horse, kMiddleGroup, 13,
               FurPalette(MakeRgb(46, 28, 14), MakeRgb(196, 136, 84), MakeRgb(14, 10, 8),
                          MakeRgb(90, 62, 40), MakeRgb(60, 44, 30), MakeRgb(222, 186, 146)));
  AddQuadruped(set, 217, dog, kMiddleGroup, 13,
               FurPalette(MakeRgb(60, 40, 20), MakeRgb(222, 172, 112), MakeRgb(30, 20, 10),
                          MakeRgb(120, 80, 44), MakeRgb(70, 60, 50), MakeRgb(240, 226, 200)));
  AddQuadruped(set, 30, wolf, kFirstGroupQuad, 22,
               FurPalette(MakeRgb(36, 36, 42), MakeRgb(176, 176, 186), MakeRgb(16, 16, 20),
                          MakeRgb(90, 90, 96), MakeRgb(60, 60, 62), MakeRgb(226, 226, 230)));

  const AnimPalette orc = MakeAnimPalette({{{MakeRgb(30, 46, 16), MakeRgb(160, 204, 104)},
                                            {MakeRgb(120, 20, 10), MakeRgb(255, 90, 40)},
                                            {MakeRgb(30, 20, 10), MakeRgb(150, 110, 60)},
                                            {MakeRgb(36, 22, 12), MakeRgb(150, 100, 60)},
                                            {MakeRgb(30, 20, 10), MakeRgb(130, 90, 50)},
                                            {MakeRgb(44, 48, 60), MakeRgb(226, 230, 240)},
                                            {MakeRgb(40, 26, 14), MakeRgb(170, 120, 70)},
                                            {MakeRgb(170, 50, 10), MakeRgb(255, 244, 170)}}});
  // Each of the orc's 22 actions takes both its frame count and its poses from the human action
  // named in kOrcFromHuman. For example, action 19 uses human action 2.
  AddBody(
      set, 1, 22, [](int a) { return HumanFrames(kOrcFromHuman[a]); },
      [](int a, int f, Vec3 facing, std::vector<Prim>& out) {
        std::vector<Prim> all;
        // The full human figure is built into a local list first. Only the parts on the four kept
        // layers are then copied to out.
        AddHumanPrims(HumanPoseFor(kOrcFromHuman[a], f), facing, 1.2f, all);
        // A bare-chested brute in rags with a great axe.
        for (const Prim& p : all)
          if (p.layer == kLayerMaleBody || p.layer == kLayerPants || p.layer == kLayerAxe ||
              p.layer == kLayerHair)
            out.push_back(p);
      },
      orc);
}

// Human animations are added first, then the creatures, all into the same ArtSet.
void AddAnimations(ArtSet& set) {
  AddHumanAnimations(set);
  AddCreatureAnimations(set);
}

}  // namespace kv::artgen
