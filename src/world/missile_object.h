#pragma once
// A moving or stationary graphic effect (a missile, a bolt, an explosion).
#include <cstdint>

#include "world/cell_object.h"
#include "world/list_links.h"

namespace kv::world {

struct EffectSpec {
  uint8_t type = 0;
  uint32_t sourceSerial = 0;
  uint32_t targetSerial = 0;
  uint16_t graphic = 0;
  int16_t sourceX = 0, sourceY = 0, sourceZ = 0;
  int16_t targetX = 0, targetY = 0, targetZ = 0;
  uint8_t speed = 0;
  uint8_t duration = 0;
  bool fixedDirection = false;
  bool explodes = false;
};

class MissileObject : public CellObject {
 public:
  MissileObject(WorldManager& world, const EffectSpec& effectSpec)
      : CellObject(world), spec(effectSpec) {}

  void Draw(ObjectPainter& painter) const override;
  Rect ComputeBounds(ObjectPainter& painter) const override;
  void PlaceInCell() override;
  bool IsEffect() const override { return true; }

  EffectSpec spec;
  // Where the effect is drawn (screen pixels) and its picture's turn, 0..255.
  int32_t screenX = 0;
  int32_t screenY = 0;
  uint8_t angle = 0;
  // When the effect started (ms).
  uint32_t startTime = 0;
  ListLinks<MissileObject> effectLinks;
};

}  // namespace kv::world
