#pragma once
// Small helpers the world message handlers share.
#include <cstdint>
#include <string_view>

#include "world/handlers/world_context.h"
#include "world/mobile_object.h"

namespace kv::world::handlers {

// The speech colours of texts the client puts over the player itself.
inline constexpr uint16_t kClientTextHue = 946;
inline constexpr uint16_t kClientTextFont = 3;
// The direction 0..7 in a direction byte.
inline constexpr uint8_t kDirectionMask = 0x07;

// The object with that serial (the player included); null for the system serial.
ItemObject* FindKnown(const WorldContext& c, uint32_t serial);
MobileObject* FindKnownMobile(const WorldContext& c, uint32_t serial);

// Whether `object` is `holder` or lies anywhere inside it. Moving `holder` into
// `object` would make a loop of holders.
bool HoldsOrIs(const ItemObject& holder, const ItemObject& object);

// Whether the object with `serial` may be moved into `holder`: never the player, and
// never an object that holds (or is) the holder.
bool MayMoveInto(const WorldContext& c, uint32_t serial, const ItemObject& holder);

// Finds or creates the item, takes its hue and puts it on a layer of a mobile or corpse.
// False when the layer, the serial or the owner does not allow it.
bool EquipOn(WorldContext& c, ItemObject& owner, uint32_t serial, uint16_t graphic,
             int8_t increment, uint16_t hue, uint8_t layer);

// Takes an object out of its cell and puts it back, so that it is drawn anew.
void PlaceAgain(CellObject& object);

// Puts the player at (x, y, z), on the map if it is not there yet.
void MovePlayer(WorldContext& c, int x, int y, int z);

// A line the client itself says over the player's head.
void SayOverPlayer(WorldContext& c, std::string_view text);

}  // namespace kv::world::handlers
