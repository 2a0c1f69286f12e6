// Items inside containers and on the layers of mobiles and corpses.
#include <algorithm>

#include "data/tile_flags.h"
#include "world/hue.h"
#include "world/world_manager.h"

namespace kv::world {

namespace flags = data::tile_flags;

namespace {

inline constexpr uint16_t kSortedByXGraphic = 11000;  // 0x2AF8
inline constexpr uint16_t kSortedByYGraphic = 0x0FA6;
inline constexpr int kHandLayers[] = {1, 2};
inline constexpr int kBankLayer = 29;

using Contents = IntrusiveList<GameObject, &GameObject::worldLinks>;

// Whether `holder` is `item` or lies somewhere inside it.
bool IsWithin(const ItemObject* holder, const ItemObject& item, size_t guard) {
  // The guard bounds the walk so that a loop of parents cannot spin forever; callers pass the
  // object count plus one.
  for (; holder && guard > 0; holder = holder->parent, --guard) {
    if (holder == &item) return true;
  }
  return false;
}

template <class GoesBefore>
GameObject* FirstWhere(const Contents& contents, GoesBefore goesBefore) {
  // Returns the first content for which goesBefore holds, or null when none does.
  GameObject* at = contents.head();
  while (at && !goesBefore(*at)) at = Contents::Next(at);
  return at;
}

}  // namespace

ItemObject* WorldManager::AddToContainer(const ContainerItem& added) {
  // A player serial resolves to the player object and any other serial is looked up; an unknown
  // holder, or one that cannot contain, drops the item.
  ItemObject* holder =
      IsPlayerSerial(added.containerSerial) ? player_.get() : FindObject(added.containerSerial);
  if (!holder || !holder->CanContain()) return nullptr;
  auto& container = static_cast<ContainerObject&>(*holder);
  if (ItemObject* kept = FindObject(added.serial); kept && IsSameContent(container, *kept, added)) {
    // Sent again where it already is: updated in place, so windows showing it stay open.
    container.contents.Remove(kept);
    PlaceContained(container, *kept, added);
    return kept;
  }
  // Any other object holding this serial is destroyed first, so that the new item can take the
  // serial.
  if (ItemObject* existing = FindObject(added.serial)) {
    // Re-creating the container itself, or something that holds it, would destroy it
    // under our feet; the player is never re-created.
    if (existing->IsPlayer() || IsWithin(&container, *existing, lists_.all.size() + 1)) {
      return nullptr;
    }
    DestroyObject(*existing);
  }
  ItemObject* item = CreateAnnounced(added.serial, added.graphic, added.increment);
  PlaceContained(container, *item, added);
  return item;
}

void WorldManager::PlaceContained(ContainerObject& container, ItemObject& item,
                                  const ContainerItem& added) {
  item.hue = NormaliseHue(added.hue);
  item.amount = added.amount;
  item.x = int16_t(added.x);
  item.y = int16_t(added.y);
  InsertIntoContainer(container, item);
  gumps().ItemAdded(container, item);
  if (container.IsCorpse() && container.placed) container.PlaceInCell();
}

// The same object would be created again: same holder, graphic and increment (the kind of
// object follows from those). Worn items of a corpse are re-created with their layer.
bool WorldManager::IsSameContent(const ContainerObject& container, const ItemObject& item,
                                 const ContainerItem& added) const {
  return item.parent == &container && !container.IsMobile() && !container.IsCorpse() &&
         item.graphic == added.graphic && item.increment == added.increment;
}

void WorldManager::ReplaceContents(ContainerObject& container,
                                   std::span<const ContainerItem> listing) {
  // Only contents that a listing entry names with the same serial and would not re-create are
  // kept, so an empty listing empties the container. In a mobile or a corpse every item goes,
  // because IsSameContent is false there.
  DestroyContentsIf(container, [&](const ItemObject& item) {
    return std::none_of(listing.begin(), listing.end(), [&](const ContainerItem& added) {
      return added.serial == item.serial && IsSameContent(container, item, added);
    });
  });
}

void WorldManager::ForgetShownContents(ContainerObject& container) {
  // Corpse contents are kept. An equipped container on the player's bank layer is destroyed whole;
  // any other container stays and loses only its contents.
  if (container.IsCorpse()) return;
  if (container.parent == player_.get() && container.IsEquipped() &&
      container.layer == kBankLayer) {
    DestroyObject(container);
    return;
  }
  DestroyContents(container);
}

void WorldManager::InsertIntoContainer(ContainerObject& container, ItemObject& item) {
  GameObject* before = container.contents.head();
  // Graphic 11000 sorts by rising x, so with xs 2, 5, 9 a new x of 5 goes before the old 5. 0x0FA6
  // inserts before the first with y no greater, spellbooks sort by amount, and anything else goes
  // to the head.
  if (container.graphic == kSortedByXGraphic) {
    before = FirstWhere(container.contents, [&](const GameObject& o) { return o.x >= item.x; });
  } else if (container.graphic == kSortedByYGraphic) {
    before = FirstWhere(container.contents, [&](const GameObject& o) { return o.y <= item.y; });
  } else if (container.IsSpellbook()) {
    before = FirstWhere(container.contents,
                        [&](const GameObject& o) { return o.amount >= item.amount; });
  }
  container.contents.InsertBefore(&item, before);
  item.parent = &container;
  item.z = 0;
  item.removedFromWorld = 0;
}

void WorldManager::Equip(ItemObject& item, ItemObject& owner, int layer) {
  // Layers outside 0..kLayerCount - 1 and mobile items are ignored.
  if (layer < 0 || layer >= kLayerCount || item.IsMobile()) return;
  // An item worn by something it holds would make a loop of holders.
  if (IsWithin(&owner, item, lists_.all.size() + 1)) return;
  // An item still held, or still in the world, is detached first, so it is in no list when it gets
  // its new holder.
  if (item.parent || !item.removedFromWorld) item.RemoveFromWorld();
  item.layer = uint8_t(layer);
  if (owner.IsMobile()) {
    auto& mobile = static_cast<MobileObject&>(owner);
    // Whatever the layer held before is replaced, not left dangling off the mobile.
    if (ItemObject* old = mobile.layers[layer]; old && old != &item) {
      mobile.layers[layer] = nullptr;
      // Its parent is cleared first, so DestroyObject sees it held by nothing.
      old->parent = nullptr;
      DestroyObject(*old);
    }
    mobile.layers[layer] = &item;
  } else if (owner.IsCorpse()) {
    auto& corpse = static_cast<CorpseObject&>(owner);
    // A corpse stores the worn serial for each layer and also lists the item among its contents.
    corpse.layerSerials[layer] = item.serial;
    InsertIntoContainer(corpse, item);
  } else {
    // An owner that is neither mobile nor corpse cannot wear anything, and the item is left
    // detached.
    return;
  }
  item.parent = &owner;
  // On a mobile the worn item is in no list, so its links are cleared; on a corpse they keep its
  // place in the contents.
  if (!owner.IsCorpse()) item.worldLinks = {};
  item.removedFromWorld = 0;
  ApplyLayerEffects(owner);
  // Layer 0 items skip the light list and the window refresh.
  if (layer != 0) {
    // inLightList stops an item from being pushed onto the light list twice.
    if ((item.GetTileFlags() & flags::kLightSource) && !item.inLightList) {
      lists_.light.PushBack(&item);
      item.inLightList = 1;
    }
    gumps().RefreshGumpsOf(owner);
  }
}

void WorldManager::Unparent(ItemObject& item) {
  ItemObject* parent = item.parent;
  if (!parent) return;
  bool worn = false;
  if (parent->IsMobile()) {
    auto& mobile = static_cast<MobileObject&>(*parent);
    // Every slot is checked, so an item found on more than one layer is cleared from each.
    for (ItemObject*& slot : mobile.layers) {
      if (slot == &item) {
        slot = nullptr;
        worn = true;
      }
    }
    if (worn) ApplyLayerEffects(mobile);
  }
  // A worn item is not in the contents list, so only an item that is not worn is removed from it.
  if (!worn && parent->CanContain()) static_cast<ContainerObject&>(*parent).contents.Remove(&item);
  item.parent = nullptr;
  item.worldLinks = {};
  gumps().RefreshGumpsOf(*parent);
}

void WorldManager::ApplyLayerEffects(ItemObject& owner) {
  if (!owner.IsMobile()) return;
  auto& mobile = static_cast<MobileObject&>(owner);
  // Both flags are rebuilt from scratch on every call: holding is 1 when layer 1 or 2 holds
  // anything, and mounted follows the mount layer.
  mobile.holding = 0;
  for (int hand : kHandLayers) {
    if (mobile.layers[hand]) mobile.holding = 1;
  }
  mobile.mounted = mobile.layers[kMountLayer] ? 1 : 0;
}

}  // namespace kv::world
