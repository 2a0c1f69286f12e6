#pragma once
// What the window input asks of the gump manager. Each default does nothing, so the
// input works before the gumps exist.
#include <cstdint>

#include "platform/events.h"

namespace kv::world {

class GumpInput {
 public:
  virtual ~GumpInput() = default;
  virtual bool HasFocus() const { return false; }
  // The focused gump is an active text field: it takes every key.
  virtual bool FocusTakesKeys() const { return false; }
  virtual void KeyToFocus(uint32_t /*key*/, uint16_t /*mods*/) {}
  virtual void CharToFocus(char16_t /*c*/) {}
  virtual bool ModalOpen() const { return false; }
  // A busy message box is open: the pointer shows the busy shape.
  virtual bool Busy() const { return false; }
  virtual void CloseTopmost() {}
  virtual void Open(int /*kind*/) {}
  // True when a gump lies under the point (screen pixels).
  virtual bool Covers(int /*x*/, int /*y*/) const { return false; }
  // True when a gump took the press.
  virtual bool MouseDown(platform::MouseButton, int /*x*/, int /*y*/, int /*clicks*/) {
    return false;
  }
  virtual void MouseUp(platform::MouseButton, int /*x*/, int /*y*/) {}
  virtual void MouseMove(int /*x*/, int /*y*/) {}
  // The play area changed size.
  virtual void Relayout(int /*width*/, int /*height*/) {}
};

}  // namespace kv::world
