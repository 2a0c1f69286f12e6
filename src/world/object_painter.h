#pragma once
// The drawing side of world objects. Every object asks the painter for its screen
// bounds when it is placed and to draw it; the world view implements this. The base
// class draws nothing and gives every object the flat land diamond of its cell, which
// is all the model and its tests need.
#include "common/rect.h"

namespace kv::world {

class CellObject;
class LandTileObject;
class StretchedLandTileObject;
class MissileObject;
class GameObject;
class MobileObject;

class ObjectPainter {
 public:
  virtual ~ObjectPainter() = default;

  virtual Rect Bounds(const LandTileObject& object);
  virtual Rect Bounds(const StretchedLandTileObject& object);
  virtual Rect Bounds(const MissileObject& object);
  virtual Rect Bounds(const GameObject& object);
  virtual Rect Bounds(const MobileObject& object);

  virtual void Draw(const LandTileObject&) {}
  virtual void Draw(const StretchedLandTileObject&) {}
  virtual void Draw(const MissileObject&) {}
  virtual void Draw(const GameObject&) {}
  virtual void Draw(const MobileObject&) {}

  // A screen area (world pixels) that must be redrawn.
  virtual void MarkDirty(const Rect&) {}
};

// The 44 x 44 diamond of a cell at an altitude, in world pixels.
Rect FlatTileBounds(const CellObject& object);

}  // namespace kv::world
