// Objects: items and mobiles announced, moved, equipped, deleted and dying.
#include <vector>

#include "world/death_records.h"
#include "world/handlers/handler_list.h"
#include "world/handlers/handler_support.h"
#include "world/handlers/message_fields.h"
#include "world/serial.h"
#include "world/world_manager.h"

namespace kv::world::handlers {
namespace {

// Top bits that mark optional fields in OnWorldItem; each is cleared from its value before the
// value is used.
constexpr uint32_t kAmountFollows = 0x80000000;
constexpr uint16_t kIncrementFollows = 0x8000;
constexpr uint16_t kDirectionFollows = 0x8000;
constexpr uint16_t kHueFollows = 0x8000;
constexpr uint16_t kFlagsFollow = 0x4000;
constexpr uint16_t kWornHueFollows = 0x8000;
// No more than this many layer entries are read from one corpse message.
constexpr int kMaxCorpseEntries = 40;

// The fields 0x77 and 0x78 share, from the serial to the notoriety.
struct MobileFields {
  ObjectUpdate update;
  uint8_t notoriety = 0;
};

// Fields are read in wire order; reads go on past a failure and the caller checks ok once.
MobileFields ReadMobileFields(Reader& r) {
  MobileFields f;
  f.update.serial = r.U32();
  f.update.graphic = r.U16();
  f.update.x = r.U16();
  f.update.y = r.U16();
  f.update.z = r.I8();
  f.update.direction = r.U8();
  f.update.hue = r.U16();
  f.update.flags = r.U8();
  f.notoriety = r.U8();
  return f;
}

// The player takes only the flags from a mobile message; it is drawn anew.
void TakePlayerFlags(WorldContext& c, uint8_t flags) {
  PlayerObject& player = c.world.player();
  const uint8_t oldFlags = player.statusFlags;
  c.world.SetStatusFlags(player, flags);
  // Re-placed so the new flags are drawn; the status gump is redrawn only when the flags changed.
  PlaceAgain(player);
  if (oldFlags != flags) c.gumps().RedrawStatus(player.serial);
}

bool IsPlayer(const WorldContext& c, uint32_t serial) {
  return c.world.hasPlayer() && c.world.IsPlayerSerial(serial);
}

struct WornEntry {
  uint32_t serial = 0;
  uint16_t graphic = 0;
  uint8_t layer = 0;
  uint16_t hue = 0;
};

// Entries up to the one of serial 0; the read fails without it.
std::vector<WornEntry> ReadWornList(Reader& r) {
  std::vector<WornEntry> worn;
  while (r.ok()) {
    WornEntry entry;
    entry.serial = r.U32();
    // The serial-0 entry ends the list; without it the reader fails and the caller drops the whole
    // message.
    if (!r.ok() || entry.serial == 0) break;
    const uint16_t graphic = r.U16();
    // The top bit of the graphic means a u16 hue follows and is cleared, so 0x8190 gives graphic
    // 0x0190 with a hue read.
    entry.graphic = graphic & ~kWornHueFollows;
    entry.layer = r.U8();
    if (graphic & kWornHueFollows) entry.hue = r.U16();
    // An entry cut short by the end of the message is not kept.
    if (r.ok()) worn.push_back(entry);
  }
  return worn;
}

struct CorpseEntry {
  uint8_t layer = 0;
  uint32_t serial = 0;
};

struct DeathAction {
  uint16_t action = 0;
  uint16_t frames = 0;
};

// The action a body plays when it dies; `fell` picks the falling variant.
DeathAction DeathActionFor(uint16_t body, bool fell) {
  // Bodies fall into four bands: below 150, 150 to 199, 200 to 399, and 400 up. Example: body 400
  // that fell gives action 21 with 5 frames; body 160 gives action 8 with 15 frames whether it
  // fell or not.
  if (body < 150) return {uint16_t(fell ? 2 : 3), 5};
  if (body < 200) return {8, 15};
  if (body < 400) return {uint16_t(fell ? 8 : 12), 5};
  return {uint16_t(fell ? 21 : 22), 5};
}

constexpr uint16_t kOverrideActionBit = 0x80;

}  // namespace

void OnWorldItem(WorldContext& c, Bytes m) {
  auto r = OpenFields(m);
  if (!r) return;
  ObjectUpdate u;
  const uint32_t serial = r->U32();
  const uint16_t graphic = r->U16();
  u.serial = serial & ~kAmountFollows;
  u.graphic = graphic & ~kIncrementFollows;
  // Example: graphic 0x8EED gives 0x0EED and an increment byte follows; optional fields follow in
  // the order increment, amount, direction, z, hue, flags.
  if (graphic & kIncrementFollows) u.increment = r->I8();
  u.amount = (serial & kAmountFollows) ? r->U16() : 1;
  const uint16_t x = r->U16();
  const uint16_t y = r->U16();
  // x keeps 15 bits and y 14, since the top bit of y asks for a hue and the next one for flags.
  u.x = x & 0x7FFF;
  u.y = y & 0x3FFF;
  if (x & kDirectionFollows) u.direction = r->U8();
  u.z = r->I8();
  if (y & kHueFollows) u.hue = r->U16();
  if (y & kFlagsFollow) u.flags = r->U8();
  // The player is never changed by this message.
  if (!r->ok() || IsPlayer(c, u.serial)) return;
  c.world.UpdateObject(u);
}

void OnMobileMoving(WorldContext& c, Bytes m) {
  auto r = OpenFields(m);
  if (!r) return;
  const MobileFields f = ReadMobileFields(*r);
  if (!r->ok()) return;
  MobileObject* mobile = FindKnownMobile(c, f.update.serial);
  // A mobile not yet known is skipped: this message does not create one.
  if (!mobile) return;
  mobile->SetNotoriety(f.notoriety);
  // The player takes only notoriety and flags; every other mobile takes the whole update.
  if (IsPlayer(c, f.update.serial)) {
    TakePlayerFlags(c, f.update.flags);
  } else {
    c.world.UpdateObject(f.update);
  }
}

void OnMobileIncoming(WorldContext& c, Bytes m) {
  auto r = OpenFields(m);
  if (!r) return;
  const MobileFields f = ReadMobileFields(*r);
  const std::vector<WornEntry> worn = ReadWornList(*r);
  if (!r->ok()) return;
  const uint32_t serial = f.update.serial;
  if (IsPlayer(c, serial)) {
    c.world.player().SetNotoriety(f.notoriety);
    TakePlayerFlags(c, f.update.flags);
  } else {
    c.world.UpdateObject(f.update);
  }
  // Worn items are equipped only on a mobile serial.
  if (!IsMobileSerial(serial)) return;
  MobileObject* mobile = FindKnownMobile(c, serial);
  if (!mobile) return;  // it was out of range
  // The mobile leaves its cell while its equipment changes and goes back only if it had been
  // placed, so it is drawn once with everything on.
  const bool wasPlaced = mobile->placed != 0;
  if (wasPlaced) mobile->RemoveFromCell();
  mobile->SetNotoriety(f.notoriety);
  for (const WornEntry& entry : worn) {
    // An entry that EquipOn refuses is skipped; the others are still equipped.
    EquipOn(c, *mobile, entry.serial, entry.graphic, 0, entry.hue, entry.layer);
  }
  if (wasPlaced) mobile->PlaceInCell();
}

void OnDeleteObject(WorldContext& c, Bytes m) {
  auto r = OpenFields(m);
  if (!r) return;
  const uint32_t serial = r->U32();
  if (!r->ok()) return;
  c.world.DeleteObject(serial);
}

void OnCorpseEquipment(WorldContext& c, Bytes m) {
  auto r = OpenFields(m);
  if (!r) return;
  const uint32_t serial = r->U32();
  std::vector<CorpseEntry> entries;
  // Reading stops at a layer of 0 or after 40 entries; with 40 entries no terminator is read.
  while (r->ok() && int(entries.size()) < kMaxCorpseEntries) {
    CorpseEntry entry;
    entry.layer = r->U8();
    if (entry.layer == 0) break;
    entry.serial = r->U32();
    entries.push_back(entry);
  }
  // A failed read drops every entry, so a corpse is never half updated.
  if (!r->ok()) return;
  ItemObject* corpse = FindKnown(c, serial);
  if (!corpse || !corpse->IsCorpse()) return;
  auto& layerSerials = static_cast<CorpseObject*>(corpse)->layerSerials;
  for (const CorpseEntry& entry : entries) {
    // An out-of-range layer is skipped; each other entry overwrites its slot and layers not named
    // keep their old serials.
    if (entry.layer < kLayerCount) layerSerials[entry.layer] = entry.serial;
  }
}

void OnDeath(WorldContext& c, Bytes m) {
  auto r = OpenFields(m);
  if (!r) return;
  const uint32_t serial = r->U32();
  const uint32_t corpse = r->U32();
  const uint32_t fallValue = r->U32();
  if (!r->ok()) return;
  MobileObject* mobile = FindKnownMobile(c, serial);
  // The player's serial must keep finding the player: its death is the death screen's.
  if (!mobile || mobile->IsPlayer()) return;
  c.world.deaths().Record(*mobile, corpse, fallValue);
  // A fall value of 0 picks the falling action, so body 100 plays action 2 when it is 0 and action
  // 3 otherwise.
  const DeathAction death = DeathActionFor(mobile->graphic, fallValue == 0);
  ActionRequest request;
  request.mobileSerial = serial;
  // The override bit is set on top of the chosen action, so action 21 is sent as 0x95.
  request.action = death.action | kOverrideActionBit;
  request.frameCount = death.frames;
  request.repeatCount = 1;
  c.view().StartAction(*mobile, request);
}

}  // namespace kv::world::handlers
