/*
 * Adapts screen-pixel window input to the gump manager. Each pointer position is shifted by the
 * stored origin into game-area pixels first, and focus, modal and busy queries are answered from
 * the manager and its context.
 */
#include "gumps/gump_input_handler.h"

#include "gumps/gump_opener.h"

namespace kv::gumps {

bool GumpInputHandler::FocusTakesKeys() const {
  const CGump* focus = manager_.focus();
  return focus && focus->IsInputControl();
}

void GumpInputHandler::KeyToFocus(uint32_t key, uint16_t /*mods*/) { manager_.KeyDown(key); }

void GumpInputHandler::CharToFocus(char16_t c) { manager_.Char(c); }

bool GumpInputHandler::Busy() const {
  const BusyCount* busy = manager_.context().busy;
  return busy && busy->busy();
}

void GumpInputHandler::CloseTopmost() {
  for (const auto& gump : manager_.gumps()) {
    // Closes at most one window per call: the first in the list that is not already closing, is
    // visible, and closes with all.
    if (!gump->closing() && gump->visible && gump->ClosesWithAll()) {
      gump->Close();
      return;
    }
  }
}

// An open modal window claims every point; otherwise only a gump hit does.
bool GumpInputHandler::Covers(int x, int y) const {
  return manager_.modal() ||
         manager_.FindGumpAt(x - originX_, y - originY_, nullptr, false) != nullptr;
}

bool GumpInputHandler::MouseDown(platform::MouseButton button, int x, int y, int /*clicks*/) {
  buttonsHeld_ |= 1 << int(button);
  if (button == platform::MouseButton::Left) return manager_.LeftDown(x - originX_, y - originY_);
  if (button == platform::MouseButton::Right) {
    return manager_.RightDown(x - originX_, y - originY_);
  }
  // Other buttons reach no gump and are consumed only while a modal window is open.
  return manager_.modal() != nullptr;
}

void GumpInputHandler::MouseUp(platform::MouseButton button, int x, int y) {
  buttonsHeld_ &= ~(1 << int(button));
  if (button == platform::MouseButton::Left) manager_.LeftUp(x - originX_, y - originY_);
  if (button == platform::MouseButton::Right) manager_.RightUp(x - originX_, y - originY_);
}

void GumpInputHandler::MouseMove(int x, int y) {
  // Only stored here; the manager's tick reads it through pointerX and pointerY.
  pointerX_ = x - originX_;
  pointerY_ = y - originY_;
}

void GumpInputHandler::Open(int kind) {
  GumpObject object;
  const GumpRequests* requests = manager_.context().requests;
  if ((kind == kKindStatus || kind == kKindPaperdoll) && requests) {
    object.serial = requests->PlayerSerial();
    object.isMobile = true;
  }
  OpenGump(manager_, object, kind, nullptr, false);
}

}  // namespace kv::gumps
