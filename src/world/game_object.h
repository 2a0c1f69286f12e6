#pragma once
// Anything with a graphic, an amount and a hue. Plain instances are static tiles and
// the components of multis; items and mobiles derive from it.
#include <cstdint>

#include "world/cell_object.h"
#include "world/list_links.h"
#include "world/overhead_text.h"

namespace kv::world {

inline constexpr uint16_t kGraphicMask = 0x3FFF;
inline constexpr uint8_t kStateKept = 0x01;

class GameObject : public CellObject {
 public:
  GameObject(WorldManager& world, uint16_t objectGraphic)
      : CellObject(world), graphic(objectGraphic & kGraphicMask) {}

  void Draw(ObjectPainter& painter) const override;
  Rect ComputeBounds(ObjectPainter& painter) const override;
  void PlaceInCell() override;
  bool IsGameObject() const override { return true; }
  bool CanBeContained() const override { return false; }
  // Roof, ground cut, maximum view height, internal and foliage rules.
  bool IsHiddenFromView() const override;
  uint32_t GetTileFlags() const override;
  // z + height, or z + height / 2 for a bridge (stairs and ramps).
  int GetTopZ() const override;
  void RemoveFromWorld() override;

  virtual bool IsCorpse() const { return false; }                    // 21
  virtual bool IsEquipped() const { return false; }                  // 22
  virtual bool CanBeLifted() const;                                  // 23
  virtual bool IsMapItem() const { return false; }                   // 24
  virtual bool IsSpellbook() const { return false; }                 // 25
  virtual bool IsKept() const { return (state & kStateKept) != 0; }  // 26
  virtual void SetKept() { state |= kStateKept; }                    // 27
  virtual int GetHeight() const;                                     // 28
  // The tile-data `animId` of graphic + increment: the body or gump shown when worn.
  virtual uint16_t GetAnimId() const;  // 29
  // The art index to draw: static art lives at 0x4000 and above.
  virtual uint32_t GetArtId() const;  // 30
  // A stackable pile of more than one (not coins) is drawn twice.
  virtual bool DrawsDoubled() const;   // 31
  virtual bool IsCoinGraphic() const;  // 32

  // Tile flags of graphic + increment, for any game object.
  uint32_t ItemTileFlags() const;

  uint16_t graphic;
  int8_t increment = 0;
  uint16_t amount = 0;  // 0 and 1 both mean one
  uint16_t hue = 0;
  // The world list; inside a container the same links chain its contents.
  ListLinks<GameObject> worldLinks;
  ListLinks<GameObject> lightLinks;
  uint8_t inLightList = 0;
  // Objects whose tile flags have bit 0x20000 (foliage).
  ListLinks<GameObject> foliageLinks;
  // Objects whose tile flags have bit 0x1000000 (animated tiles).
  ListLinks<GameObject> animatedLinks;
  ListLinks<GameObject> keptLinks;
  OverheadTexts texts;
  // 1 after construction and after removal; 0 while on the map or in a container.
  uint8_t removedFromWorld = 1;
  // Mobiles: bits 0..2 the direction, bit 7 running. Light sources: the light number.
  uint8_t direction = 0;
  // The view's remembered foliage verdict for this object (non-zero: hide it).
  int32_t hiddenCache = 0;
  uint8_t state = 0;

 protected:
  // The in-cell key of statics and items: one back for Background, one up when tall.
  int ItemSortZ() const;
};

// A client-side object shown while the user places a multi, kept in the preview list.
class PreviewObject : public GameObject {
 public:
  using GameObject::GameObject;

  bool IsPreview() const override { return true; }

  ListLinks<PreviewObject> previewLinks;
};

}  // namespace kv::world
