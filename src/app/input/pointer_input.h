#pragma once
// Mouse buttons: a press goes to the gumps first, else to the world. Holding the right
// button over the world walks toward the pointer (running outside the ellipse around
// the player); a double click on the world walks there by pathfinding.
#include "app/input/play_area.h"
#include "app/input/seam_set.h"
#include "config/settings.h"
#include "platform/events.h"

namespace kv::app::input {

class PointerInput {
 public:
  PointerInput(const config::Settings& settings, SeamSet& seams)
      : settings_(settings), seams_(seams) {}

  void Down(platform::MouseButton button, int x, int y, int clicks, uint16_t mods,
            const PlayArea& area);
  void Up(platform::MouseButton button, int x, int y);
  // The game tick: one step toward the pointer while the right button holds.
  void WalkTick(int x, int y, const PlayArea& area);
  // Inside the world view, in the world, with no gump under the point.
  bool OverWorld(int x, int y, const PlayArea& area) const;
  bool walking() const { return rightHeld_; }

 private:
  void DoubleClick(int x, int y, const PlayArea& area);

  const config::Settings& settings_;
  SeamSet& seams_;
  bool leftHeld_ = false;
  bool rightHeld_ = false;
};

}  // namespace kv::app::input
