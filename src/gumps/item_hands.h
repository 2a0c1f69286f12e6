#pragma once
// What the item windows ask of the world and the connection: looks, uses and target
// answers for items, lifting (the lift request, the drag record, the item taken out of
// its place and the drag picture), and where a held item is put down. The application
// implements it; the default does nothing and refuses every drop.
#include <cstdint>

namespace kv::world {
class ContainerObject;
class ItemObject;
class MobileObject;
}  // namespace kv::world

namespace kv::gumps {

// The item under the cursor, by value: the world object itself is out of every list.
struct HeldItem {
  uint32_t serial = 0;
  uint16_t graphic = 0;
  int8_t increment = 0;
  uint16_t hue = 0;
  uint16_t amount = 1;
  uint32_t tileFlags = 0;
};

class ItemHands {
 public:
  virtual ~ItemHands() = default;
  virtual bool Targeting() const { return false; }
  virtual void Target(const world::ItemObject&) {}
  virtual void Look(uint32_t /*serial*/) {}
  virtual void Use(uint32_t /*serial*/) {}
  // The player is a ghost: nothing may be lifted or used.
  virtual bool PlayerIsGhost() const { return false; }
  virtual bool IsPlayer(const world::MobileObject&) const { return false; }
  // Starts a lift of the item with the pointer at (x, y), screen pixels; false when
  // refused (an item is already held).
  virtual bool Lift(world::ItemObject&, int /*x*/, int /*y*/) { return false; }
  // The item under the cursor, if any.
  virtual const HeldItem* Held() const { return nullptr; }
  // The drop request (0x08) for the held item.
  virtual void DropHeld(uint16_t /*x*/, uint16_t /*y*/, int8_t /*z*/, uint32_t /*container*/) {}
  // The equip request (0x13) for the held item.
  virtual void EquipHeld(uint8_t /*layer*/, uint32_t /*mobile*/) {}
  // Onto the world view at (x, y), screen pixels, for a picture w x h; false when the
  // place is refused.
  virtual bool DropOnWorld(int /*x*/, int /*y*/, int /*w*/, int /*h*/) { return false; }
  // Whether the object is within reach of the player (the shared range and sight test).
  virtual bool InReach(const world::ItemObject&) const { return true; }
  // A refused drop.
  virtual void ErrorSound() {}
  // A sound of the windows themselves (a page turning, a container opening or closing),
  // heard wherever the player is.
  virtual void PlaySound(uint16_t /*id*/) {}
  // The container's window closed: the world forgets what it holds (a corpse keeps it),
  // and the bank box itself goes.
  virtual void ContainerClosed(world::ContainerObject&) {}
  // The drag picture closed without a drop (the server refused the lift).
  virtual void DragEnded() {}
  // The item of that serial the world knows, or null.
  virtual world::ItemObject* FindItem(uint32_t /*serial*/) const { return nullptr; }
  // The tile-data layer and flags of a graphic.
  virtual uint8_t LayerOf(uint16_t /*graphic*/) const { return 0; }
  virtual uint32_t FlagsOf(uint16_t /*graphic*/) const { return 0; }
  // The equipment gump number of a graphic (its tile-data animation number).
  virtual uint16_t GumpNumberOf(uint16_t /*graphic*/) const { return 0; }
};

}  // namespace kv::gumps
