#pragma once
// Items the server announced: plain items, containers, map items and corpses.
#include <array>
#include <cstdint>
#include <memory>

#include "world/game_object.h"
#include "world/list_links.h"
#include "world/multi_instance.h"

namespace kv::gumps {
class CGump;
}

namespace kv::world {

inline constexpr uint16_t kCorpseGraphic = 0x2006;
inline constexpr uint16_t kMultiGraphicBase = 0x4000;
inline constexpr int kLayerCount = 30;
// Item status flags.
inline constexpr uint8_t kStatusMovable = 0x20;

class ItemObject : public GameObject {
 public:
  ItemObject(WorldManager& world, uint32_t itemSerial, uint16_t objectGraphic);
  ~ItemObject() override;

  void Destroy() override;
  bool CanBeContained() const override { return true; }
  void RemoveFromWorld() override;
  bool IsEquipped() const override;
  bool CanBeLifted() const override;

  // The mobile, corpse or container that holds the item, walking up to the outermost
  // holder; the item itself when it lies on the map.
  const ItemObject& Outermost() const;
  bool IsMulti() const { return multi != nullptr; }

  uint32_t serial;
  // The container or mobile that holds the item; null on the map.
  ItemObject* parent = nullptr;
  ListLinks<ItemObject> allLinks;
  std::unique_ptr<MultiInstance> multi;
  uint8_t statusFlags = 0;
  uint8_t layer = 0;
  int32_t light = 0;
};

class ContainerObject : public ItemObject {
 public:
  using ItemObject::ItemObject;

  void RemoveFromCell() override;
  bool CanContain() const override { return true; }
  bool IsSpellbook() const override;

  // Contents are chained through their world links, newest first unless sorted.
  IntrusiveList<GameObject, &GameObject::worldLinks> contents;
  // The gump showing the container; null while closed.
  gumps::CGump* gump = nullptr;
  // Which neighbour cell the object was placed into (bit 0: x + 1, bit 1: y + 1).
  int32_t cellShift = 0;
};

class MapItemObject : public ItemObject {
 public:
  using ItemObject::ItemObject;

  bool IsMapItem() const override { return true; }
};

// A corpse holds items like a container and shows some of them as worn, by layer.
class CorpseObject : public ContainerObject {
 public:
  CorpseObject(WorldManager& world, uint32_t itemSerial)
      : ContainerObject(world, itemSerial, kCorpseGraphic) {}

  bool IsCorpse() const override { return true; }
  uint32_t GetTileFlags() const override { return 0; }
  int GetHeight() const override { return 6; }

  // Item serials worn per layer (message 0x89); 0 = none.
  std::array<uint32_t, kLayerCount> layerSerials{};
};

}  // namespace kv::world
