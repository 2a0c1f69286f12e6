/*
 * Gives the world handlers shared lookups and moves: finding objects by serial, refusing holder
 * loops before an item is equipped, re-placing objects in their cells and moving the player.
 * EquipOn runs MayMoveInto, which climbs the parent chain through HoldsOrIs, before it asks the
 * world for the item. MovePlayer and PlacePlaceAgain both take an object out of its cell before
 * changing it and put it back afterwards.
 */
#include "world/handlers/handler_support.h"

#include "world/hue.h"
#include "world/serial.h"
#include "world/world_manager.h"

namespace kv::world::handlers {
namespace {
// No real holder chain is this deep; a longer one is already a loop.
constexpr int kMaxHolderDepth = 1024;
}  // namespace

ItemObject* FindKnown(const WorldContext& c, uint32_t serial) {
  // The system serial is answered without asking the world, so it never resolves to an object.
  if (serial == kNoSerial) return nullptr;
  return c.world.FindObject(serial);
}

MobileObject* FindKnownMobile(const WorldContext& c, uint32_t serial) {
  ItemObject* object = FindKnown(c, serial);
  // An object that is not a mobile gives null, so an item serial reads here as unknown.
  return object && object->IsMobile() ? static_cast<MobileObject*>(object) : nullptr;
}

bool HoldsOrIs(const ItemObject& holder, const ItemObject& object) {
  const ItemObject* current = &object;
  // Climbs from `object` through its parents, at most kMaxHolderDepth links.
  for (int depth = 0; current && depth < kMaxHolderDepth; ++depth) {
    if (current == &holder) return true;
    current = current->parent;
  }
  // A null end means the chain finished without meeting `holder`, so the result is false; running
  // out of depth with an object still in hand counts as held, so a loop or a chain of 1024 links
  // blocks the move.
  return current != nullptr;
}

bool MayMoveInto(const WorldContext& c, uint32_t serial, const ItemObject& holder) {
  if (c.world.hasPlayer() && c.world.IsPlayerSerial(serial)) return false;
  const ItemObject* existing = FindKnown(c, serial);
  // An unknown serial has no chain that could loop, so it is allowed and TakeOrCreateItem makes
  // it.
  return !existing || !HoldsOrIs(*existing, holder);
}

bool EquipOn(WorldContext& c, ItemObject& owner, uint32_t serial, uint16_t graphic,
             int8_t increment, uint16_t hue, uint8_t layer) {
  // Every check runs before the item is taken or created, so a refused equip leaves the world as
  // it was.
  if (layer >= kLayerCount || !IsItemSerial(serial)) return false;
  if (!owner.IsMobile() && !owner.IsCorpse()) return false;
  if (!MayMoveInto(c, serial, owner)) return false;
  ItemObject* item = c.world.TakeOrCreateItem(serial, graphic, increment);
  if (!item) return false;
  item->hue = NormaliseHue(hue);
  c.world.Equip(*item, owner, layer);
  return true;
}

void PlaceAgain(CellObject& object) {
  // An object that is not in a cell stays out of one.
  if (!object.placed) return;
  object.RemoveFromCell();
  object.PlaceInCell();
}

void MovePlayer(WorldContext& c, int x, int y, int z) {
  PlayerObject& player = c.world.player();
  // A removed player goes through SetPosition; otherwise the fields change between RemoveFromCell
  // and PlaceInCell, so the player leaves its old cell and enters the new one, with coordinates
  // cut to int16.
  if (player.removedFromWorld) {
    c.world.SetPosition(player, x, y, z);
  } else {
    if (player.placed) player.RemoveFromCell();
    player.x = int16_t(x);
    player.y = int16_t(y);
    player.z = int16_t(z);
    player.RefreshDrawAltitude();
    player.PlaceInCell();
  }
}

void SayOverPlayer(WorldContext& c, std::string_view text) {
  if (!c.world.hasPlayer()) return;
  c.texts().ShowOverhead(c.world.player(), text, kClientTextHue, kClientTextFont);
}

}  // namespace kv::world::handlers
