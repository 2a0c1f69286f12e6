#include "app/input/pointer_input.h"

#include "render/cursor/walk_direction.h"

namespace kv::app::input {

using platform::MouseButton;

bool PointerInput::OverWorld(int x, int y, const PlayArea& area) const {
  return seams_.session.InWorld() && area.view().Contains(x, y) && !seams_.gumps.Covers(x, y);
}

void PointerInput::Down(MouseButton button, int x, int y, int clicks, uint16_t mods,
                        const PlayArea& area) {
  if (seams_.gumps.MouseDown(button, x, y, clicks)) return;
  if (!OverWorld(x, y, area)) return;
  if (button == MouseButton::Left) {
    leftHeld_ = true;
    seams_.world.LeftDown(x, y, clicks, mods);
    if (clicks == 2) DoubleClick(x, y, area);
  } else if (button == MouseButton::Right) {
    rightHeld_ = true;
    seams_.world.RightDown(x, y);
  }
}

void PointerInput::DoubleClick(int x, int y, const PlayArea& area) {
  if (!settings_.allowPathfind) return;
  auto picked = seams_.world.Pick(x - area.viewOffsetX, y - area.viewOffsetY);
  if (!picked || picked->isPlayer) return;
  seams_.walk.WalkTo(picked->x, picked->y, picked->z);
}

void PointerInput::Up(MouseButton button, int x, int y) {
  seams_.gumps.MouseUp(button, x, y);
  if (button == MouseButton::Left) {
    // Only a press the world saw ends there (not one a gump or a modal box took).
    if (leftHeld_) seams_.world.LeftUp(x, y);
    leftHeld_ = false;
  } else if (button == MouseButton::Right) {
    // A press that began on a gump still ends here: the world sees only its own.
    if (rightHeld_) seams_.world.RightUp(x, y);
    rightHeld_ = false;
  }
}

void PointerInput::WalkTick(int x, int y, const PlayArea& area) {
  if (!rightHeld_ || !OverWorld(x, y, area) || !seams_.walk.ReadyForMouseStep()) return;
  int direction = render::WalkDirectionToward(x - area.centreX(), y - area.centreY());
  seams_.walk.RequestStep(direction + 1, -1);
}

}  // namespace kv::app::input
