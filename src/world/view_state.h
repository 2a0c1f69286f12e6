#pragma once
// What the world view decides about hiding, kept with the world so that every
// object's hiding test can read it.
#include <cstdint>

namespace kv::world {

inline constexpr int kNoViewHeightLimit = 127;

struct ViewState {
  // Added to x - y so that columns stay positive.
  int32_t columnOffset = 0x2000;
  // Below-ground view: objects at or above the cut height are not drawn.
  bool groundCut = false;
  int32_t cutHeight = 0;
  // A roof above the player hides everything from this altitude up.
  int32_t maxViewHeight = kNoViewHeightLimit;
};

}  // namespace kv::world
