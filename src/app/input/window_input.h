#pragma once
// The main window's input: every window event goes through HandleEvent. It keeps the
// play area sized and placed, switches full screen, shows the system cursor outside
// the play area and the game's own inside it, runs the menu commands, and routes keys,
// typed characters and mouse buttons. The game tick calls Tick for the cursor shape
// and mouse walking.
#include <optional>

#include "app/input/input_seams.h"
#include "app/input/key_input.h"
#include "app/input/play_area.h"
#include "app/input/pointer_input.h"
#include "app/input/seam_set.h"
#include "config/settings.h"
#include "platform/display.h"
#include "render/cursor/cursor.h"

namespace kv::app::input {

class WindowInput {
 public:
  WindowInput(platform::Display& display, render::Cursor& cursor, const config::Settings& settings,
              const InputSeams& seams);
  WindowInput(const WindowInput&) = delete;
  WindowInput& operator=(const WindowInput&) = delete;

  // Once the window is open: the cursor timer when `MouseThread` is on, and full
  // screen when `FullScreen` is.
  void Start();
  void HandleEvent(const platform::Event& event);
  // The game tick's cursor step: the shape for the pointer and the modes, and a step
  // toward the pointer while the right button holds.
  void Tick();

  void RunCommand(int command);
  // Sends 0x72; -1 toggles.
  void ToggleWarMode(int mode);
  void SwitchFullScreen();

  const PlayArea& playArea() const { return area_; }
  bool active() const { return active_; }
  bool systemCursorShown() const { return systemCursorShown_.value_or(true); }

 private:
  void MouseMoved(int x, int y);
  void KeyDown(const platform::Event& event);
  void Resized(int width, int height);
  void SetFocus(bool active);
  // Outside the play area, or without the focus, the system cursor shows instead.
  void UpdateSystemCursor();
  void ChooseCursorShape();
  // Without the timer the main thread moves the cursor itself.
  void DriveCursor();
  void ApplyPlayArea(const PlayArea& area);

  platform::Display& display_;
  render::Cursor& cursor_;
  const config::Settings& settings_;
  SeamSet seams_;
  KeyInput keys_;
  PointerInput pointer_;
  PlayArea area_;
  PlayArea windowed_;  // the windowed play area while full screen
  bool active_ = true;
  int mouseX_ = -1;
  int mouseY_ = -1;
  std::optional<bool> systemCursorShown_;
};

}  // namespace kv::app::input
