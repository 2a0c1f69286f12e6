#pragma once
// The flat lists the world keeps besides the cell lists.
#include "world/game_object.h"
#include "world/item_objects.h"
#include "world/list_links.h"
#include "world/missile_object.h"
#include "world/mobile_object.h"

namespace kv::world {

// Objects standing on the map (statics, multi parts, items, mobiles).
using WorldList = IntrusiveList<GameObject, &GameObject::worldLinks>;
using LightList = IntrusiveList<GameObject, &GameObject::lightLinks>;
using FoliageList = IntrusiveList<GameObject, &GameObject::foliageLinks>;
using AnimatedList = IntrusiveList<GameObject, &GameObject::animatedLinks>;
using KeptList = IntrusiveList<GameObject, &GameObject::keptLinks>;
// Every item and mobile the server announced, the player included.
using AllObjectsList = IntrusiveList<ItemObject, &ItemObject::allLinks>;
using MobileList = IntrusiveList<MobileObject, &MobileObject::mobileLinks>;
using PreviewList = IntrusiveList<PreviewObject, &PreviewObject::previewLinks>;
using EffectList = IntrusiveList<MissileObject, &MissileObject::effectLinks>;

struct WorldLists {
  WorldList world;
  LightList light;
  FoliageList foliage;
  AnimatedList animated;
  KeptList kept;
  AllObjectsList all;
  MobileList mobiles;
  PreviewList previews;
  EffectList effects;
};

}  // namespace kv::world
