/*
 * Holds one block pool per concrete object class and sends a released object back to the pool it
 * came from. Release tests the type predicates in a fixed order, so an earlier test wins over a
 * later one. Terrain goes through ReleaseTerrain. An object that can be contained is checked for
 * corpse, map item and container before it falls to the plain item pool.
 */
#pragma once
// One block pool per concrete object class; an object goes back to the pool of its
// class, told apart by the type predicates.
#include "world/block_pool.h"
#include "world/game_object.h"
#include "world/item_objects.h"
#include "world/land_objects.h"
#include "world/missile_object.h"
#include "world/mobile_object.h"

namespace kv::world {

class ObjectPools {
 public:
  BlockPool<LandTileObject> land{256};
  BlockPool<StretchedLandTileObject> stretched{128};
  BlockPool<GameObject> statics{512};
  BlockPool<PreviewObject> previews{32};
  BlockPool<ItemObject> items{64};
  BlockPool<ContainerObject> containers{32};
  BlockPool<MapItemObject> mapItems{8};
  BlockPool<CorpseObject> corpses{8};
  BlockPool<MobileObject> mobiles{64};
  BlockPool<MissileObject> missiles{32};

  void ReleaseTerrain(CellObject& tile) {
    // A stretched tile goes back to the stretched pool; any other terrain is taken to be a flat
    // land tile.
    if (tile.IsStretched()) return stretched.Release(static_cast<StretchedLandTileObject*>(&tile));
    land.Release(static_cast<LandTileObject*>(&tile));
  }

  // The player is not pooled and is never released.
  void Release(CellObject& object) {
    if (object.IsPlayer()) return;
    if (object.IsEffect()) return missiles.Release(static_cast<MissileObject*>(&object));
    if (object.IsTerrain()) return ReleaseTerrain(object);
    if (object.IsPreview()) return previews.Release(static_cast<PreviewObject*>(&object));
    if (object.IsMobile()) return mobiles.Release(static_cast<MobileObject*>(&object));
    // Whatever is left here and cannot be contained is returned to the statics pool as a plain
    // GameObject.
    if (!object.CanBeContained()) return statics.Release(static_cast<GameObject*>(&object));
    auto& item = static_cast<GameObject&>(object);
    if (item.IsCorpse()) return corpses.Release(static_cast<CorpseObject*>(&object));
    if (item.IsMapItem()) return mapItems.Release(static_cast<MapItemObject*>(&object));
    if (item.CanContain()) return containers.Release(static_cast<ContainerObject*>(&object));
    items.Release(static_cast<ItemObject*>(&object));
  }
};

}  // namespace kv::world
