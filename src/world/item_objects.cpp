/*
 * Implements item behaviour on top of GameObject: destruction and world removal go through the
 * world manager, and equipped state is read from the holding mobile's layer slots. Liftability
 * falls back to the static tile's weight. Outermost follows parent pointers up to the top holder.
 * Containers clear their neighbour-cell shift when they are unlinked.
 */
#include "world/item_objects.h"

#include "world/mobile_object.h"
#include "world/world_manager.h"

namespace kv::world {

namespace {

inline constexpr uint16_t kSpellbookGraphics[] = {0x0EFA, 0x0E3B};
inline constexpr int kLiftableWeight = 90;

}  // namespace

ItemObject::ItemObject(WorldManager& world, uint32_t itemSerial, uint16_t objectGraphic)
    : GameObject(world, objectGraphic), serial(itemSerial) {}

ItemObject::~ItemObject() = default;

void ItemObject::Destroy() { world().DestroyObject(*this); }

void ItemObject::RemoveFromWorld() {
  // A held item is first detached from its holder through the world, and only then does the base
  // removal run.
  if (parent) world().Unparent(*this);
  GameObject::RemoveFromWorld();
}

bool ItemObject::IsEquipped() const {
  if (!parent || !parent->IsMobile()) return false;
  const auto& layers = static_cast<const MobileObject*>(parent)->layers;
  for (const ItemObject* worn : layers) {
    if (worn == this) return true;
  }
  return false;
}

bool ItemObject::CanBeLifted() const {
  if (world().mayMoveAnything() || (statusFlags & kStatusMovable)) return true;
  // Otherwise the static art at graphic plus increment decides: a weight of 90 passes, and 91 does
  // not.
  return world().tiles().Static(uint32_t(int(graphic) + increment)).weight <= kLiftableWeight;
}

const ItemObject& ItemObject::Outermost() const {
  const ItemObject* outer = this;
  // A chain longer than the item count means a cycle; stop rather than spin.
  for (size_t guard = world().lists().all.size() + 1; outer->parent && guard > 0; --guard) {
    outer = outer->parent;
  }
  return *outer;
}

void ContainerObject::RemoveFromCell() {
  UnlinkFromCell();
  cellShift = 0;
}

bool ContainerObject::IsSpellbook() const {
  for (uint16_t book : kSpellbookGraphics) {
    if (graphic == book) return true;
  }
  return false;
}

}  // namespace kv::world
