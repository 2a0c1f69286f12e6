#pragma once
// Mobile animations: the human bodies with their equipment, and the creatures.
#include <cstddef>

#include "art_set.h"
#include "figure.h"

namespace kv::artgen {

// The facing (on the ground) of stored direction slot 0..4.
Vec3 FacingForSlot(int slot);
// The entry of (body, action, slot) in "anim.idx" by the three body groups.
size_t AnimEntryNumber(int body, int action, int slot);

void AddHumanAnimations(ArtSet& set);
void AddCreatureAnimations(ArtSet& set);

}  // namespace kv::artgen
