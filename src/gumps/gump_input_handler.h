#pragma once
// The window input's view of the gump layer: presses, releases and keys in screen
// pixels, turned into the manager's calls in game-area pixels.
#include <cstdint>

#include "gumps/gump_manager.h"
#include "world/events/gump_input.h"

namespace kv::gumps {

class GumpInputHandler final : public world::GumpInput {
 public:
  explicit GumpInputHandler(GumpManager& manager) : manager_(manager) {}

  // Where the game area's corner lies on the screen.
  void SetOrigin(int x, int y) {
    originX_ = x;
    originY_ = y;
  }
  // The pointer in game-area pixels, as the manager's tick wants it.
  int pointerX() const { return pointerX_; }
  int pointerY() const { return pointerY_; }
  // A mouse button is down (pressed through this handler, not yet released).
  bool buttonHeld() const { return buttonsHeld_ != 0; }

  bool HasFocus() const override { return manager_.focus() != nullptr; }
  bool FocusTakesKeys() const override;
  void KeyToFocus(uint32_t key, uint16_t mods) override;
  void CharToFocus(char16_t c) override;
  bool ModalOpen() const override { return manager_.modal() != nullptr; }
  bool Busy() const override;
  // Escape with nothing focused: the topmost window a general close would close.
  void CloseTopmost() override;
  bool Covers(int x, int y) const override;
  bool MouseDown(platform::MouseButton button, int x, int y, int clicks) override;
  void MouseUp(platform::MouseButton button, int x, int y) override;
  void MouseMove(int x, int y) override;
  // The window of a kind; the status and paperdoll kinds show the player.
  void Open(int kind) override;

 private:
  GumpManager& manager_;
  int originX_ = 0;
  int originY_ = 0;
  int pointerX_ = 0;
  int pointerY_ = 0;
  int buttonsHeld_ = 0;
};

}  // namespace kv::gumps
