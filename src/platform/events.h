#pragma once
#include <cstdint>
#include <string>

namespace kv::platform {

enum class EventType : uint8_t {
  Quit,
  MouseMove,
  MouseDown,
  MouseUp,
  MouseWheel,
  KeyDown,
  KeyUp,
  Text,  // typed printable characters, UTF-8 in `text`; Back, Tab, Return and
         // Escape come only as KeyDown
  FocusGained,
  FocusLost,
  Resized,  // new client size in width/height, in game-area pixels
};

enum class MouseButton : uint8_t { None = 0, Left = 1, Middle = 2, Right = 3 };

// Modifier bits of a key or mouse event.
enum KeyMod : uint16_t {
  kModShift = 1 << 0,
  kModCtrl = 1 << 1,
  kModAlt = 1 << 2,
};

// Key codes are Windows virtual-key numbers (0x08 Back, 0x09 Tab, 0x0D Return,
// 0x1B Escape, 0x20 Space, 0x21..0x28 PageUp..Down arrow, 0x2D Insert, 0x2E Delete,
// '0'..'9', 'A'..'Z', 0x60..0x69 keypad digits, 0x70..0x87 F1..F24, 0x10 Shift,
// 0x11 Ctrl, 0x12 Alt, 0xBA..0xC0 and 0xDB..0xDE punctuation), because macros and
// key-name files store them that way. With Num Lock off the keypad gives navigation keys.
struct Event {
  EventType type = EventType::Quit;
  int x = 0, y = 0;  // mouse position in game-area (screen surface) pixels;
                     // outside the area it is negative or >= its size
  MouseButton button = MouseButton::None;
  int clicks = 0;             // 2 for a double click
  int wheel = 0;              // wheel steps, positive away from the user
  uint32_t key = 0;           // virtual-key code
  uint16_t mods = 0;          // KeyMod bits
  bool repeat = false;        // key auto-repeat
  int width = 0, height = 0;  // Resized
  std::string text;           // Text
};

}  // namespace kv::platform
