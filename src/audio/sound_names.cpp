/*
 * Builds one table of sound names for the whole process and lets each SoundNames find an id by
 * name or a name by id. Every id first gets a numbered name, then the sounds in kNamed take their
 * own names. Each name is hashed into one of 293 buckets, and a lookup compares only the names in
 * its bucket.
 */
#include "audio/sound_names.h"

#include <cstdio>

#include "audio/sound_ids.h"

namespace kv::audio {
namespace {

struct NamedSound {
  uint16_t id;
  const char* name;
};

// The sounds with names of their own; the others are named by their number.
constexpr NamedSound kNamed[] = {
    {sounds::kRain, "rain"},
    {sounds::kFountain, "fountain"},
    {sounds::kFootstepLeft, "footstep_left"},
    {sounds::kFootstepRight, "footstep_right"},
    {sounds::kSplash, "splash"},
    {sounds::kBoxClose, "box_close"},
    {sounds::kBoxOpen, "box_open"},
    {sounds::kDrawerClose, "drawer_close"},
    {sounds::kDrawerOpen, "drawer_open"},
    {sounds::kCoins, "coins"},
    {sounds::kPackOpen, "pack_open"},
    {sounds::kChestOpen, "chest_open"},
    {sounds::kRefused, "refused"},
    {sounds::kPageTurn, "page_turn"},
    {sounds::kPackClose, "pack_close"},
    {sounds::kBell, "bell"},
    {sounds::kDoorOpen, "door_open"},
    {sounds::kDoorClose, "door_close"},
    {sounds::kSwing, "swing"},
    {sounds::kFallOddFirst, "fall_low_1"},
    {sounds::kFallOddFirst + 1, "fall_low_2"},
    {sounds::kFallOddFirst + 2, "fall_low_3"},
    {sounds::kFallOddFirst + 3, "fall_low_4"},
    {sounds::kFallOddFirst + 4, "fall_low_5"},
    {sounds::kFallEvenFirst, "fall_high_1"},
    {sounds::kFallEvenFirst + 1, "fall_high_2"},
    {sounds::kFallEvenFirst + 2, "fall_high_3"},
    {sounds::kFallEvenFirst + 3, "fall_high_4"},
    {sounds::kFallEvenFirst + 4, "fall_high_5"},
    {sounds::kFire, "fire"},
    {sounds::kHit, "hit"},
};

std::vector<std::string> BuildNames() {
  std::vector<std::string> names(sounds::kCount);
  for (uint16_t id = 0; id < sounds::kCount; ++id) {
    char number[16];
    // Id 0x12 gets "sound_012" and id 0x23A gets "sound_23a"; a sound that kNamed renames cannot
    // be found by its numbered name.
    std::snprintf(number, sizeof number, "sound_%03x", unsigned(id));
    names[id] = number;
  }
  for (const NamedSound& named : kNamed) names[named.id] = named.name;
  return names;
}

}  // namespace

const SoundNames::Table& SoundNames::Shared() {
  // A function-local static is built once, on first use, even if several threads ask at once.
  static const Table table = [] {
    Table made{BuildNames(), {}};
    // Ids are added in ascending order, so each bucket lists its ids from low to high.
    for (uint16_t id = 0; id < made.names.size(); ++id) {
      made.buckets[size_t(Hash(made.names[id]))].push_back(id);
    }
    return made;
  }();
  return table;
}

SoundNames::SoundNames() : table_(&Shared()) {}

int SoundNames::Hash(std::string_view name) {
  int h = 0;
  // "hit" hashes 104, then 22, then 59; h stays below 293, so h * 64 + 255 cannot overflow.
  for (char c : name) h = (h * 64 + int(uint8_t(c))) % kBuckets;
  return h;
}

int SoundNames::LookupName(std::string_view name) const {
  for (uint16_t id : table_->buckets[size_t(Hash(name))]) {
    // With duplicate names, the lowest id wins.
    if (table_->names[id] == name) return id;
  }
  return -1;
}

std::string_view SoundNames::Name(uint16_t id) const {
  // An id past the table gives an empty name.
  return id < table_->names.size() ? std::string_view(table_->names[id]) : std::string_view();
}

}  // namespace kv::audio
