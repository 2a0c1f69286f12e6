// Picking: the draw order walked backwards, front to back, until an object's picture
// covers the point.
#include "render/view_geometry.h"
#include "render/view_tables.h"
#include "render/world_view.h"
#include "world/world_manager.h"

namespace kv::render {

// Decides whether the object can take the click. Hidden objects and effects never can. Terrain can
// unless skipLand is set or it rises above an active ground cut. Mobiles can only with drawn
// bodies. Items are passed over when they are no-draw graphics with that option off, have no hue,
// or fade inside the circle of transparency.
bool WorldView::IsPickCandidate(const world::CellObject& object, bool skipLand) {
  if (object.IsHiddenFromView()) return false;
  if (object.IsTerrain()) {
    const world::ViewState& view = world_.view();
    return !skipLand && !(view.groundCut && object.z > view.cutHeight);
  }
  if (object.IsEffect()) return false;
  if (object.IsMobile())
    return static_cast<const world::MobileObject&>(object).graphic < kFirstUndrawnBody;
  const auto& item = static_cast<const world::GameObject&>(object);
  if (IsNoDrawGraphic(item.graphic) && !options_.noDrawGraphics) return false;
  bool forced = false;
  if (!ItemHue(item, &forced)) return false;
  return !(options_.useCircleTrans && InsideCircle(item, item.bounds));
}

// u and v are the point relative to the bounds' top-left. Items with static art test their pixel,
// and a doubled pile also tests the pixel kPileOffset back on both axes. Everything else, terrain
// included, falls to the land diamond.
bool WorldView::Hits(const world::CellObject& object, int worldX, int worldY) {
  const int u = worldX - object.bounds.left;
  const int v = worldY - object.bounds.top;
  if (object.IsMobile())
    return MobileHit(static_cast<const world::MobileObject&>(object), worldX, worldY);
  if (object.IsGameObject()) {
    const auto& item = static_cast<const world::GameObject&>(object);
    const uint32_t artId = item.GetArtId();
    if (const data::StaticArt* art = artId >= data::kFirstStaticArtEntry
                                         ? art_.Static(artId - data::kFirstStaticArtEntry)
                                         : nullptr) {
      return art->Pixel(u, v) != 0 ||
             (item.DrawsDoubled() && art->Pixel(u - kPileOffset, v - kPileOffset) != 0);
    }
  }
  return LandDiamondHit(u, v);
}

world::CellObject* WorldView::PickObject(int screenX, int screenY, bool skipLand) {
  if (!world_.hasPlayer()) return nullptr;
  const int worldX = screenX + scrollX_;
  const int worldY = screenY + scrollY_;
  const auto [originX, originY] = WindowOrigin();
  const world::CellGrid& cells = world_.cells();
  // The draw list runs back to front, so walking it from the end meets the frontmost cell first;
  // within a cell the walk goes from tail to head.
  for (size_t i = drawList_.size(); i-- > 0;) {
    const uint16_t offset = drawList_[i];
    world::CellObject* object = cells.Head(
        world::CellGrid::SlotOf(originX + DrawListDx(offset), originY + DrawListDy(offset)));
    if (!object) continue;
    while (object->cellNext) object = object->cellNext;
    for (; object; object = object->cellPrev) {
      if (!object->bounds.Contains(worldX, worldY)) continue;
      if (IsPickCandidate(*object, skipLand) && Hits(*object, worldX, worldY)) return object;
    }
  }
  return nullptr;
}

}  // namespace kv::render
