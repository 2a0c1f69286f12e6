/*
 * Holds the core of the registry. Construction puts the player into the all-objects and mobile
 * lists, and lookups by serial walk the all-objects list. SetPosition moves an object onto the map
 * and into the animated, foliage and light lists that its tile flags call for. Factory methods
 * take land, statics, effects and previews from the pools. Changes to the player's light reach the
 * light events as deltas, each followed by a full repaint.
 */
#include "world/world_manager.h"

#include <cstdlib>

#include "data/tile_flags.h"
#include "platform/clock.h"
#include "world/death_records.h"
#include "world/kept_texts.h"
#include "world/object_pools.h"
#include "world/serial.h"
#include "world/target_warnings.h"
#include "world/world_surroundings.h"

namespace kv::world {

namespace flags = data::tile_flags;

// The player is listed from the start, so the mobile count includes it and FindObject can find it
// once SetPlayerSerial gives it a serial.
WorldManager::WorldManager(WorldData& data, const platform::Clock& clock,
                           const EventBindings& events)
    : data_(data),
      clock_(clock),
      events_(events),
      painter_(&plainPainter_),
      pools_(std::make_unique<ObjectPools>()),
      player_(std::make_unique<PlayerObject>(*this)),
      surroundings_(std::make_unique<WorldSurroundings>(*this)),
      deaths_(std::make_unique<DeathRecords>()),
      keptTexts_(std::make_unique<KeptTexts>()),
      targetWarnings_(std::make_unique<TargetWarnings>()) {
  lists_.all.PushFront(player_.get());
  lists_.mobiles.PushBack(player_.get());
}

// Clear leaves the player and the land kept aside, so both are let go here. The player is unlinked
// from the world before its unique_ptr frees it.
WorldManager::~WorldManager() {
  Clear();
  surroundings_->DropStowedLand();
  player_->RemoveFromWorld();
}

// Passing null restores the plain painter, so painter() never returns a null reference.
void WorldManager::SetPainter(ObjectPainter* painter) {
  painter_ = painter ? painter : &plainPainter_;
}

// Both are stored: playerSerial_ answers IsPlayerSerial and hasPlayer, and the object's serial is
// what FindObject matches.
void WorldManager::SetPlayerSerial(uint32_t serial) {
  playerSerial_ = serial;
  player_->serial = serial;
}

ItemObject* WorldManager::FindObject(uint32_t serial) const {
  // Serial 0 and the system serial name no object (the player's serial is 0 until
  // the login confirmation).
  if (serial == 0 || serial == kNoSerial) return nullptr;
  // This is a linear walk; when two objects share a serial, the one nearest the front wins.
  for (ItemObject* item = lists_.all.head(); item; item = AllObjectsList::Next(item)) {
    if (item->serial == serial) return item;
  }
  return nullptr;
}

MobileObject* WorldManager::FindMobile(uint32_t serial) const {
  ItemObject* object = FindObject(serial);
  // A serial that names an item yields null, the same as an unknown serial.
  return object && object->IsMobile() ? static_cast<MobileObject*>(object) : nullptr;
}

void WorldManager::SetPosition(GameObject& object, int x, int y, int z) {
  // An object still in a container or on the map leaves it first: it must never be
  // linked twice. Inside a container the world links chain the contents, so the
  // parent decides which list they belong to.
  bool held = object.CanBeContained() && static_cast<ItemObject&>(object).parent;
  // The Contains check keeps an object that is not linked from being removed. A held item leaves
  // its container's contents first, because those links are the same ones.
  if (held || lists_.world.Contains(&object)) object.RemoveFromWorld();
  object.RemoveFromCell();
  lists_.world.PushBack(&object);
  object.x = int16_t(x);
  object.y = int16_t(y);
  object.z = int16_t(z);
  object.removedFromWorld = 0;
  // Placement comes after the coordinates are set, so it sees the new position.
  object.PlaceInCell();
  uint32_t tileFlags = object.GetTileFlags();
  // These lists are only added to here; the Contains checks and the inLightList bit keep repeated
  // moves from linking an object twice.
  if ((tileFlags & flags::kAnimated) && !lists_.animated.Contains(&object)) {
    lists_.animated.PushBack(&object);
  }
  if ((tileFlags & flags::kFoliage) && !lists_.foliage.Contains(&object)) {
    lists_.foliage.PushBack(&object);
  }
  if ((tileFlags & flags::kLightSource) && !object.inLightList) {
    lists_.light.PushBack(&object);
    object.inLightList = 1;
    // The player's light is added once, when the player first joins the light list; e.g. a light
    // of 3 sends AddPersonalLight(3).
    if (object.IsPlayer() && player_->light != 0) {
      events_.environment().AddPersonalLight(player_->light);
      events_.view().RequestFullRepaint();
    }
  }
}

bool WorldManager::InRange(const ItemObject& object, int range) const {
  if (object.IsPlayer()) return true;
  // A held item is measured by the object that holds it at the outermost level.
  const ItemObject& outer = object.Outermost();
  int x = outer.x;
  int y = outer.y;
  // A mobile is measured at its last queued step, so range reflects where its queued moves end.
  if (outer.IsMobile()) {
    MobileStep last = static_cast<const MobileObject&>(outer).LastQueuedPosition();
    x = last.x;
    y = last.y;
  }
  if (outer.multi) range += outer.multi->extent;
  // Distance is the larger of the two axis gaps. With range 18, a gap of (10, 18) is in range and
  // (0, 19) is not. A multi extent of 5 widens the range to 23.
  return std::abs(x - player_->x) <= range && std::abs(y - player_->y) <= range;
}

void WorldManager::SetStatusFlags(ItemObject& object, uint8_t statusFlags) {
  if (object.IsMobile()) {
    auto& mobile = static_cast<MobileObject&>(object);
    // Only a change to hidden closes the gumps that show a mobile, and never for the player.
    bool newlyHidden = (statusFlags & kStatusHidden) && !(object.statusFlags & kStatusHidden);
    if (newlyHidden && !object.IsPlayer()) gumps().CloseGumpsOf(object);
    // War mode follows the flag unless the mobile cannot have war mode.
    mobile.warMode = (statusFlags & kStatusWarMode) && !mobile.HasNoWarMode() ? 1 : 0;
  }
  object.statusFlags = statusFlags;
}

void WorldManager::SetLightContribution(ItemObject& object, int level) {
  // Only the change is sent, e.g. a light going from 2 to 5 sends +3. A player not yet placed only
  // stores the level, and the same level sends nothing.
  if (object.IsPlayer() && level != object.light && object.placed) {
    events_.environment().AddPersonalLight(level - object.light);
    events_.view().RequestFullRepaint();
  }
  object.light = level;
}

LandTileObject* WorldManager::CreateLand(uint16_t landId) {
  return pools_->land.Create(*this, landId);
}

StretchedLandTileObject* WorldManager::CreateStretchedLand(uint16_t landId,
                                                           std::array<int8_t, 4> cornerZ) {
  return pools_->stretched.Create(*this, landId, cornerZ);
}

GameObject* WorldManager::CreateStatic(uint16_t graphic) {
  return pools_->statics.Create(*this, graphic);
}

MissileObject* WorldManager::CreateEffect(const EffectSpec& spec) {
  MissileObject* effect = pools_->missiles.Create(*this, spec);
  // The start time is stamped from the clock at creation.
  effect->startTime = clock_.TickCount();
  effect->x = spec.sourceX;
  effect->y = spec.sourceY;
  effect->z = spec.sourceZ;
  lists_.effects.PushBack(effect);
  effect->PlaceInCell();
  return effect;
}

PreviewObject* WorldManager::CreatePreview(uint16_t graphic, int x, int y, int z) {
  PreviewObject* preview = pools_->previews.Create(*this, graphic);
  preview->x = int16_t(x);
  preview->y = int16_t(y);
  preview->z = int16_t(z);
  lists_.previews.PushBack(preview);
  preview->PlaceInCell();
  return preview;
}

// DestroyObject takes each preview out of the list, so the loop repeats until the head is null.
void WorldManager::ClearPreviews() {
  while (PreviewObject* preview = lists_.previews.head()) DestroyObject(*preview);
}

}  // namespace kv::world
