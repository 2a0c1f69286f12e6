// Creating, deleting and destroying announced objects; handing a death over to its
// corpse.
#include <algorithm>
#include <vector>

#include "data/tile_flags.h"
#include "world/death_records.h"
#include "world/kept_texts.h"
#include "world/object_pools.h"
#include "world/serial.h"
#include "world/target_warnings.h"
#include "world/world_manager.h"
#include "world/world_surroundings.h"

namespace kv::world {

namespace flags = data::tile_flags;

ItemObject* WorldManager::CreateAnnounced(uint32_t serial, uint16_t graphic, int8_t increment) {
  ItemObject* item = nullptr;
  if (IsMobileSerial(serial)) {
    auto* mobile = pools_->mobiles.Create(*this, serial, graphic);
    lists_.mobiles.PushBack(mobile);
    item = mobile;
  } else if ((graphic & kGraphicMask) == kCorpseGraphic) {
    item = pools_->corpses.Create(*this, serial);
  } else {
    uint32_t tileFlags = tiles().Static(uint32_t(int(graphic & kGraphicMask) + increment)).flags;
    if (tileFlags & flags::kMapItem) {
      item = pools_->mapItems.Create(*this, serial, graphic);
    } else if (tileFlags & flags::kContainer) {
      item = pools_->containers.Create(*this, serial, graphic);
    } else {
      item = pools_->items.Create(*this, serial, graphic);
    }
  }
  item->increment = increment;
  lists_.all.PushFront(item);
  return item;
}

ItemObject* WorldManager::TakeOrCreateItem(uint32_t serial, uint16_t graphic, int8_t increment) {
  if (ItemObject* existing = FindObject(serial)) {
    // A mobile is never worn.
    if (existing->IsMobile()) return nullptr;
    existing->RemoveFromWorld();
    existing->graphic = graphic & kGraphicMask;
    existing->increment = increment;
    return existing;
  }
  uint32_t tileFlags = tiles().Static(uint32_t(int(graphic & kGraphicMask) + increment)).flags;
  ItemObject* item = (tileFlags & flags::kContainer)
                         ? pools_->containers.Create(*this, serial, graphic)
                         : pools_->items.Create(*this, serial, graphic);
  item->increment = increment;
  lists_.all.PushFront(item);
  return item;
}

void WorldManager::DeleteObject(uint32_t serial) {
  if (IsPlayerSerial(serial) || deaths_->Find(serial)) return;
  ItemObject* object = FindObject(serial);
  if (!object || object->IsPlayer()) return;
  DestroyKeepingTexts(*object);
}

void WorldManager::DestroyKeepingTexts(ItemObject& item) {
  keptTexts_->Keep(item, item.serial);
  DestroyObject(item);
}

void WorldManager::DestroyContents(ContainerObject& container) {
  DestroyContentsIf(container, [](const ItemObject&) { return true; });
}

void WorldManager::DestroyContentsIf(ContainerObject& container,
                                     const std::function<bool(const ItemObject&)>& goes) {
  // Detach first so that no child refreshes the gumps of a container that is being
  // emptied, then let each child go with its own contents.
  std::vector<ItemObject*> children;
  for (GameObject* child = container.contents.head(); child;) {
    GameObject* next = IntrusiveList<GameObject, &GameObject::worldLinks>::Next(child);
    auto* item = static_cast<ItemObject*>(child);
    if (goes(*item)) {
      container.contents.Remove(child);
      item->parent = nullptr;
      children.push_back(item);
    }
    child = next;
  }
  if (container.IsMobile()) {
    auto& mobile = static_cast<MobileObject&>(container);
    for (ItemObject*& worn : mobile.layers) {
      if (!worn) continue;
      worn->parent = nullptr;
      children.push_back(worn);
      worn = nullptr;
    }
    mobile.holding = 0;
    mobile.mounted = 0;
  }
  for (ItemObject* child : children) DestroyObject(*child);
}

void WorldManager::DestroyObject(CellObject& object) {
  // Land is only ever in its cell list; loads and clears drop it a thousand tiles at a time.
  if (object.IsTerrain()) {
    object.RemoveFromCell();
    pools_->ReleaseTerrain(object);
    return;
  }
  if (object.IsPlayer()) return;
  std::optional<PendingDeath> death;
  if (object.IsGameObject() && object.CanBeContained()) {
    auto& item = static_cast<ItemObject&>(object);
    if (item.IsMobile()) death = deaths_->Take(item.serial);
    // Windows showing a container read it until they close: they let go of it first.
    if (item.CanContain()) gumps().CloseGumpsOf(item);
    UnlinkItem(item);
  } else if (object.IsGameObject()) {
    static_cast<GameObject&>(object).RemoveFromWorld();
  } else {
    object.RemoveFromCell();
    if (object.IsEffect()) lists_.effects.Remove(static_cast<MissileObject*>(&object));
  }
  if (object.IsGameObject()) {
    auto& game = static_cast<GameObject&>(object);
    lists_.kept.Remove(&game);
    if (game.IsPreview()) lists_.previews.Remove(static_cast<PreviewObject*>(&game));
  }
  pools_->Release(object);
  if (death) HandOverDeath(*death);
}

// Everything an announced object is linked to: its contents and worn items, its
// multi parts, its holder, the map and the lists.
void WorldManager::UnlinkItem(ItemObject& item) {
  if (item.CanContain()) DestroyContents(static_cast<ContainerObject&>(item));
  if (item.multi) RemoveMultiParts(item);
  if (player_->opponent == &item) player_->opponent = nullptr;
  item.RemoveFromWorld();
  lists_.all.Remove(&item);
  if (item.IsMobile()) lists_.mobiles.Remove(static_cast<MobileObject*>(&item));
}

void WorldManager::Clear() {
  ClearAnnounced();
  // With only the player on the map there is nothing to walk the 4096 cell lists for.
  if (cells_.size() > (player_->placed ? 1u : 0u)) {
    surroundings_->StowLand();
    std::vector<CellObject*> rest;
    cells_.ForEach([&](CellObject* object) {
      if (!object->IsPlayer()) rest.push_back(object);
    });
    for (CellObject* object : rest) DestroyObject(*object);
  }
  surroundings_->ForgetStatics();
}

// Every object the server announced or an effect made, with the records about them.
void WorldManager::ClearAnnounced() {
  std::vector<ItemObject*> topLevel;
  lists_.all.ForEach([&](ItemObject* item) {
    if (!item->IsPlayer() && (!item->parent || item->parent->IsPlayer())) topLevel.push_back(item);
  });
  for (ItemObject* item : topLevel) DestroyObject(*item);
  while (PreviewObject* preview = lists_.previews.head()) DestroyObject(*preview);
  while (GameObject* kept = lists_.kept.head()) DestroyObject(*kept);
  while (MissileObject* effect = lists_.effects.head()) DestroyObject(*effect);
  deaths_->Clear();
  keptTexts_->Clear();
}

WorldManager::SurroundingsMark WorldManager::MarkSurroundings() const {
  return {surroundings_->changes(), PlacedLand(), pools_->statics.live()};
}

bool WorldManager::ResetKeepingSurroundings(const SurroundingsMark& mark) {
  ClearAnnounced();
  const bool keep = MarkSurroundings() == mark && OnlySurroundingsLeft();
  if (!keep) Clear();
  ResetPlayer();
  view_ = {};
  mayMoveAnything_ = false;
  targetWarnings_ = std::make_unique<TargetWarnings>();
  return keep;
}

// No pooled object but land and statics lives, and the map holds exactly those.
bool WorldManager::OnlySurroundingsLeft() const {
  const ObjectPools& p = *pools_;
  if (p.previews.live() || p.items.live() || p.containers.live() || p.mapItems.live() ||
      p.corpses.live() || p.mobiles.live() || p.missiles.live()) {
    return false;
  }
  const size_t placed = cells_.size() - (player_->placed ? 1 : 0);
  return placed == PlacedLand() + p.statics.live() && lists_.all.size() == 1 &&
         lists_.mobiles.size() == 1;
}

// Land objects on the map: the pools' live ones but those kept aside.
size_t WorldManager::PlacedLand() const {
  return pools_->land.live() + pools_->stretched.live() - surroundings_->stowedLand();
}

// A new player object in place of the old one, which takes whatever it was given along.
void WorldManager::ResetPlayer() {
  PlayerObject* old = player_.get();
  old->RemoveFromWorld();
  lists_.kept.Remove(old);
  lists_.all.Remove(old);
  lists_.mobiles.Remove(old);
  player_ = std::make_unique<PlayerObject>(*this);
  lists_.all.PushFront(player_.get());
  lists_.mobiles.PushBack(player_.get());
  playerSerial_ = 0;
}

// The corpse takes the facing the mobile died with, and whether it fell forwards.
void WorldManager::HandOverDeath(const PendingDeath& death) {
  ItemObject* corpse = FindObject(death.corpseSerial);
  if (!corpse || !corpse->IsCorpse()) return;
  corpse->direction = uint8_t((death.direction & 7) | (death.fell ? 0 : kRunningBit));
  if (corpse->placed) corpse->PlaceInCell();
}

// A new corpse replaces the mobile that died into it.
void WorldManager::ResolveDeathOf(const ItemObject& corpse) {
  const PendingDeath* death = deaths_->FindByCorpse(corpse.serial);
  if (!death) return;
  uint32_t alive = death->mobileSerial;
  uint32_t dead = alive | kDeadSerialBit;
  MobileObject* mobile = nullptr;
  lists_.mobiles.ForEach([&](MobileObject* m) {
    if (!m->IsPlayer() && (m->serial == dead || m->serial == alive)) mobile = m;
  });
  if (mobile) {
    DestroyObject(*mobile);  // hands the death over on its way out
  } else if (std::optional<PendingDeath> orphan = deaths_->Take(alive)) {
    HandOverDeath(*orphan);
  }
}

}  // namespace kv::world
