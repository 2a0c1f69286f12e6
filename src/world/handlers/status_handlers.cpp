// Status, attributes, skills and war mode.
#include <string>
#include <vector>

#include "world/handlers/handler_list.h"
#include "world/handlers/handler_support.h"
#include "world/handlers/message_fields.h"
#include "world/world_manager.h"

namespace kv::world::handlers {
namespace {

constexpr size_t kStatusNameBytes = 30;
constexpr uint8_t kSkillsFullList = 0;
constexpr uint8_t kSkillsOpenList = 1;
constexpr uint8_t kSkillsNames = 0xFE;
constexpr uint8_t kSkillsOneUpdate = 0xFF;
constexpr int kSkillsGumpX = 100;
constexpr int kSkillsGumpY = 100;

// Guards the player lookup, so a message that arrives before the player exists is treated as being
// about another mobile.
bool IsPlayerSerial(const WorldContext& c, uint32_t serial) {
  return c.world.hasPlayer() && c.world.IsPlayerSerial(serial);
}

// Copies only the pairs flagged in a.pairs, and only into the player; the gump is told about every
// mobile, player or not.
void StoreAttributes(WorldContext& c, const MobileAttributes& a) {
  if (IsPlayerSerial(c, a.serial)) {
    PlayerObject& p = c.world.player();
    if (a.pairs & kHitsPair) {
      p.maxHits = a.maxHits;
      p.hits = a.hits;
    }
    if (a.pairs & kManaPair) {
      p.maxMana = a.maxMana;
      p.mana = a.mana;
    }
    if (a.pairs & kStaminaPair) {
      p.maxStamina = a.maxStamina;
      p.stamina = a.stamina;
    }
  }
  c.gumps().ShowAttributes(a);
}

// One pair of 0xA1..0xA3: the maximum first.
void OnAttributePair(WorldContext& c, Bytes m, AttributeBits pair) {
  auto r = OpenFields(m);
  if (!r) return;
  MobileAttributes a;
  a.serial = r->U32();
  a.pairs = pair;
  const uint16_t maximum = r->U16();
  const uint16_t current = r->U16();
  if (!r->ok()) return;
  // pair is always a single bit here, because it comes from OnHits, OnMana or OnStamina, so
  // exactly one case runs.
  switch (pair) {
    case kHitsPair:
      a.maxHits = maximum;
      a.hits = current;
      break;
    case kManaPair:
      a.maxMana = maximum;
      a.mana = current;
      break;
    case kStaminaPair:
      a.maxStamina = maximum;
      a.stamina = current;
      break;
  }
  StoreAttributes(c, a);
}

struct SkillValue {
  uint16_t number = 0;  // 1-based
  uint16_t value = 0;
};

// Up to kSkillCount records, ended early by skill number 0; without that end the read
// fails.
std::vector<SkillValue> ReadSkillList(Reader& r) {
  std::vector<SkillValue> list;
  while (r.ok() && int(list.size()) < kSkillCount) {
    SkillValue skill;
    skill.number = r.U16();
    // A zero number ends the list and has no value after it; a failed read also ends the list and
    // leaves ok() false for the caller.
    if (!r.ok() || skill.number == 0) break;
    skill.value = r.U16();
    list.push_back(skill);
  }
  return list;
}

void StoreSkill(WorldContext& c, const SkillValue& skill) {
  // Numbers outside 1..kSkillCount are dropped; number 1 goes into skills[0].
  if (skill.number < 1 || skill.number > kSkillCount) return;
  c.state.skills[skill.number - 1] = skill.value;
}

std::vector<SkillName> ReadSkillNames(Reader& r) {
  const uint16_t count = r.U16();
  std::vector<SkillName> names;
  for (int i = 0; i < count && r.ok(); ++i) {
    SkillName name;
    name.flag = r.U8();
    name.name = ReadShortText(r);
    // Example: with a limit of n bytes, a name of n bytes or more is cut to n − 1 bytes.
    if (name.name.size() >= kSkillNameBytes) name.name.resize(kSkillNameBytes - 1);
    names.push_back(std::move(name));
  }
  return names;
}

}  // namespace

// The stats, gold, armour and weight are read only when the extended byte is nonzero; the short
// form carries the name, the hits and two flags.
void OnMobileStatus(WorldContext& c, Bytes m) {
  auto r = OpenFields(m);
  if (!r) return;
  MobileStatus s;
  s.serial = r->U32();
  s.name = ReadFixedText(*r, kStatusNameBytes);
  s.hits = r->U16();
  s.maxHits = r->U16();
  s.renamable = r->U8() != 0;
  s.extended = r->U8() != 0;
  if (s.extended) {
    s.sex = r->U8();
    s.strength = r->U16();
    s.dexterity = r->U16();
    s.intelligence = r->U16();
    s.stamina = r->U16();
    s.maxStamina = r->U16();
    s.mana = r->U16();
    s.maxMana = r->U16();
    s.gold = r->U32();
    s.armour = r->U16();
    s.weight = r->U16();
  }
  if (!r->ok()) return;
  c.gumps().ShowStatus(s);
  // Gold is forwarded only for the player's own status.
  if (IsPlayerSerial(c, s.serial)) c.gumps().ShowPlayerGold(s.gold);
}

void OnMobileAttributes(WorldContext& c, Bytes m) {
  auto r = OpenFields(m);
  if (!r) return;
  MobileAttributes a;
  a.serial = r->U32();
  // The full-attribute message carries all three pairs, with the maximum before the current value
  // in each.
  a.pairs = kHitsPair | kManaPair | kStaminaPair;
  a.maxHits = r->U16();
  a.hits = r->U16();
  a.maxMana = r->U16();
  a.mana = r->U16();
  a.maxStamina = r->U16();
  a.stamina = r->U16();
  if (!r->ok()) return;
  StoreAttributes(c, a);
}

void OnHits(WorldContext& c, Bytes m) { OnAttributePair(c, m, kHitsPair); }
void OnMana(WorldContext& c, Bytes m) { OnAttributePair(c, m, kManaPair); }
void OnStamina(WorldContext& c, Bytes m) { OnAttributePair(c, m, kStaminaPair); }

void OnSkills(WorldContext& c, Bytes m) {
  auto r = OpenFields(m);
  if (!r) return;
  const uint8_t kind = r->U8();
  if (!r->ok()) return;
  if (kind == kSkillsFullList || kind == kSkillsOpenList) {
    const std::vector<SkillValue> list = ReadSkillList(*r);
    if (!r->ok()) return;
    // A full list clears the skills first, so skills missing from it read as zero; an open list
    // overwrites only the skills it names.
    if (kind == kSkillsFullList) c.state.skills.fill(0);
    for (const SkillValue& skill : list) StoreSkill(c, skill);
    if (kind == kSkillsFullList) {
      c.gumps().SkillListArrived();
    } else {
      // The open-list kind also opens the skills gump at 100, 100.
      c.gumps().OpenSkills(kSkillsGumpX, kSkillsGumpY);
    }
  } else if (kind == kSkillsOneUpdate) {
    SkillValue skill;
    skill.number = r->U16();
    skill.value = r->U16();
    if (!r->ok()) return;
    StoreSkill(c, skill);
    c.gumps().RefreshSkills();
  } else if (kind == kSkillsNames) {
    std::vector<SkillName> names = ReadSkillNames(*r);
    if (!r->ok()) return;
    c.state.skillNames = std::move(names);
  }
}

void OnWarMode(WorldContext& c, Bytes m) {
  auto r = OpenFields(m);
  if (!r) return;
  const uint8_t war = r->U8();
  std::array<uint8_t, 3> settings{};
  for (uint8_t& value : settings) value = r->U8();
  if (!r->ok()) return;
  // The three settings bytes are stored even when there is no player yet, while war mode needs the
  // player.
  c.state.combatSettings = settings;
  if (c.world.hasPlayer()) c.world.player().warMode = war != 0;
}

}  // namespace kv::world::handlers
