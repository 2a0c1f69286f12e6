/*
 * Implements GameObject's drawing hooks, cell placement, visibility and removal by reading the
 * tile-data entry of graphic plus increment. ItemSortZ, GetTopZ, GetHeight, GetAnimId and the tile
 * flags all read that one entry. Coins are the exception in GetArtId, where the amount picks the
 * art.
 */
#include "world/game_object.h"

#include "data/tile_flags.h"
#include "world/object_painter.h"
#include "world/world_manager.h"

namespace kv::world {

namespace flags = data::tile_flags;

namespace {

// These two coin graphics take their art from the pile's amount and are never drawn doubled.
inline constexpr uint16_t kCoinGraphics[] = {0x028E, 0x0EED};

// A signed increment shifts the lookup: graphic 0x100 with increment -1 reads entry 0xFF.
uint32_t StaticId(const GameObject& object) {
  return uint32_t(int(object.graphic) + object.increment);
}

}  // namespace

void GameObject::Draw(ObjectPainter& painter) const { painter.Draw(*this); }
Rect GameObject::ComputeBounds(ObjectPainter& painter) const { return painter.Bounds(*this); }
void GameObject::PlaceInCell() { LinkIntoCell(x, y, ItemSortZ()); }

// For example, z 10 with Background and height 0 sorts at 9, while z 10 without Background and
// with height 5 sorts at 11.
int GameObject::ItemSortZ() const {
  const data::StaticTileData& tile = world().tiles().Static(StaticId(*this));
  int key = z;
  if (tile.flags & flags::kBackground) --key;
  if (tile.height > 0) ++key;
  return key;
}

bool GameObject::IsHiddenFromView() const {
  if (CellObject::IsHiddenFromView()) return true;
  const ViewState& view = world().view();
  // Under the ground cut only what stands at or above the cut goes: the ground over a
  // cave covers every cell of it, so hiding by the cell's land would hide the cave.
  if (view.groundCut && z >= view.cutHeight) return true;
  uint32_t tileFlags = GetTileFlags();
  // Roofs are hidden whenever any view height limit is in force, whatever their z.
  if ((tileFlags & flags::kRoof) && view.maxViewHeight != kNoViewHeightLimit) return true;
  if (z >= view.maxViewHeight) return true;
  if (tileFlags & flags::kInternal) return true;
  return (tileFlags & flags::kFoliage) && hiddenCache != 0;
}

uint32_t GameObject::ItemTileFlags() const { return world().tiles().Static(StaticId(*this)).flags; }

uint32_t GameObject::GetTileFlags() const { return ItemTileFlags(); }

int GameObject::GetTopZ() const {
  int height = GetHeight();
  // The halving is integer division: at z 10 with height 5, a bridge tops at 12 and anything else
  // at 15.
  return (GetTileFlags() & flags::kBridge) ? z + height / 2 : z + height;
}

void GameObject::RemoveFromWorld() {
  RemoveFromCell();
  WorldLists& lists = world().lists();
  lists.world.Remove(this);
  lists.light.Remove(this);
  inLightList = 0;
  lists.animated.Remove(this);
  lists.foliage.Remove(this);
  removedFromWorld = 1;
}

bool GameObject::CanBeLifted() const { return false; }

int GameObject::GetHeight() const { return world().tiles().Static(StaticId(*this)).height; }

uint16_t GameObject::GetAnimId() const { return world().tiles().Static(StaticId(*this)).animId; }

uint32_t GameObject::GetArtId() const {
  if (graphic >= 0x4000) return 0;
  if (IsCoinGraphic()) {
    // An amount of 0 or 1 picks graphic + 0x4000, 2 to 5 picks + 0x4001, and 6 or more picks +
    // 0x4002; the increment is not added.
    if (amount < 2) return graphic + 0x4000u;
    if (amount < 6) return graphic + 0x4001u;
    return graphic + 0x4002u;
  }
  return StaticId(*this) + 0x4000u;
}

bool GameObject::DrawsDoubled() const {
  return (GetTileFlags() & flags::kStackable) && !IsCoinGraphic() && amount > 1;
}

bool GameObject::IsCoinGraphic() const {
  for (uint16_t coin : kCoinGraphics) {
    if (graphic == coin) return true;
  }
  return false;
}

}  // namespace kv::world
