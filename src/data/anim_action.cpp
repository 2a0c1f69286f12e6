/*
 * Picks the animation action and frame a mobile shows. AutomaticAction first maps the body through
 * AnimationBody and then splits by range: animal rules below 150, monster rules with 10 frames for
 * 150 to 199 and 5 frames for 200 to 399, and person rules from 400 up, which look at mount, war
 * stance and held items. ChooseAction takes either an explicit action, masked and range-checked,
 * or the automatic one with a frame drawn from the counter. It then resolves the stored entry
 * through AnimEntryFor.
 */
#include "data/anim_action.h"

#include "data/anim_action_table.h"

namespace kv::data {

namespace {

using anim_table::Contains;

// Limits actions to 0..34, the 35 actions of the largest body group. Smaller groups still reject
// higher actions in AnimEntryFor, which leaves the entry empty.
constexpr int kHighestAction = 34;

ActionChoice AnimalAction(const AnimSubject& s, int body) {
  if (s.moving) {
    // Action 19 needs both running and a listed body. Walking, or running with another body, uses
    // action 0. Both use 10 frames.
    bool fast = s.running && Contains(anim_table::kRunningAction19Bodies, body);
    return {fast ? 19 : 0, 10};
  }
  if (Contains(anim_table::kStandingAction8Bodies, body)) return {8, 6};
  return {1, 1};
}

ActionChoice MonsterAction(const AnimSubject& s, int movingFrames) {
  if (s.moving) return {s.running ? 1 : 0, movingFrames};
  return {2, 1};
}

bool InList(const std::optional<uint16_t>& animId, bool listA) {
  return animId &&
         (listA ? Contains(anim_table::kListA, *animId) : Contains(anim_table::kListB, *animId));
}

ActionChoice PersonAction(const AnimSubject& s, int body) {
  // The light case needs layer 2 to be flagged a light source and its animId to equal the mapped
  // body.
  const bool light = s.layer2LightSource && s.layer2AnimId && *s.layer2AnimId == body;
  // Hands count as plain when layer 2 is empty or its animId is in list A.
  const bool plainHands = !s.layer2AnimId || InList(s.layer2AnimId, true);
  if (!s.moving) {
    // Tested before mount and war stance, so this body always stands with action 0 and 10 frames.
    if (body == anim_table::kStandingTenFrameBody) return {0, 10};
    if (s.mounted) return light ? ActionChoice{28, 7} : ActionChoice{25, 1};
    if (s.warStance) {
      if (light) return {2, 10};
      // Either layer holding a list B item switches the war stance from 7 to 8.
      if (InList(s.layer1AnimId, false) || InList(s.layer2AnimId, false)) return {8, 1};
      return {7, 1};
    }
    return light ? ActionChoice{0, 10} : ActionChoice{4, 1};
  }
  if (s.mounted) return s.running ? ActionChoice{24, 5} : ActionChoice{23, 5};
  if (s.running) return plainHands ? ActionChoice{2, 10} : ActionChoice{3, 10};
  if (s.warStance) return {15, 10};
  return plainHands ? ActionChoice{0, 10} : ActionChoice{1, 10};
}

}  // namespace

ActionChoice AutomaticAction(const AnimSubject& s) {
  const int body = AnimationBody(s.body);
  if (body < 150) return AnimalAction(s, body);
  if (body < 200) return MonsterAction(s, 10);
  if (body < 400) return MonsterAction(s, 5);
  return PersonAction(s, body);
}

AnimChoice ChooseAction(const AnimSubject& s, uint32_t counter, std::optional<int> explicitAction,
                        int explicitFrame) {
  AnimChoice choice;
  if (explicitAction) {
    // Keeps the low seven bits, so 0x85 becomes action 5.
    choice.action = *explicitAction & 0x7F;
    choice.frame = explicitFrame;
    if (choice.action > kHighestAction) choice.action = choice.frame = 0;
  } else {
    ActionChoice automatic = AutomaticAction(s);
    choice.action = automatic.action;
    // The frame runs 0..frames-2. For example, 10 frames at counter 23 gives 23 % 9 = 5. A
    // single-frame action gets frame 0, which avoids a modulo by zero.
    choice.frame = automatic.frames > 1 ? int(counter % uint32_t(automatic.frames - 1)) : 0;
  }
  choice.entry = AnimEntryFor(AnimationBody(s.body), choice.action, s.direction);
  return choice;
}

}  // namespace kv::data
