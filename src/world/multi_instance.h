#pragma once
// The loaded description of a multi (a house or a ship): its components are kept game
// objects placed at offsets from the multi's own position.
#include <cstdint>
#include <vector>

namespace kv::world {

class GameObject;

struct MultiPart {
  GameObject* object = nullptr;
  int16_t dx = 0;
  int16_t dy = 0;
  int16_t dz = 0;
};

struct MultiInstance {
  // The multi number the parts were built from; -1 before the first build.
  int32_t number = -1;
  std::vector<MultiPart> parts;
  // The largest component distance from the multi's position, in tiles.
  int extent = 0;
  // Where the parts were last placed, and whether they are.
  int16_t placedX = 0;
  int16_t placedY = 0;
  int16_t placedZ = 0;
  bool placed = false;
};

}  // namespace kv::world
