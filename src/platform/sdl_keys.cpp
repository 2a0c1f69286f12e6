/*
 * Maps SDL key codes to virtual-key numbers by trying rules in a fixed order, with 0 when none
 * matches. Letters and digits are converted by arithmetic, the keypad by the Num Lock state, and
 * function keys by range. Everything else is found by a linear search of kKeys. KeyModsFromSdl
 * reduces SDL's modifier mask to the three flags of events.h.
 */
#include "platform/sdl_keys.h"

#include "platform/events.h"

namespace kv::platform {
namespace {

// One row of the lookup table. Several SDL keys may share one vk (the three Return keys all give
// 0x0D), so the mapping cannot be inverted.
struct KeyEntry {
  SDL_Keycode sdl;
  uint32_t vk;
};

constexpr KeyEntry kKeys[] = {
    {SDLK_BACKSPACE, 0x08},    {SDLK_TAB, 0x09},          {SDLK_CLEAR, 0x0C},
    {SDLK_RETURN, 0x0D},       {SDLK_RETURN2, 0x0D},      {SDLK_KP_ENTER, 0x0D},
    {SDLK_LSHIFT, 0x10},       {SDLK_RSHIFT, 0x10},       {SDLK_LCTRL, 0x11},
    {SDLK_RCTRL, 0x11},        {SDLK_LALT, 0x12},         {SDLK_RALT, 0x12},
    {SDLK_PAUSE, 0x13},        {SDLK_CAPSLOCK, 0x14},     {SDLK_ESCAPE, 0x1B},
    {SDLK_SPACE, 0x20},        {SDLK_PAGEUP, 0x21},       {SDLK_PAGEDOWN, 0x22},
    {SDLK_END, 0x23},          {SDLK_HOME, 0x24},         {SDLK_LEFT, 0x25},
    {SDLK_UP, 0x26},           {SDLK_RIGHT, 0x27},        {SDLK_DOWN, 0x28},
    {SDLK_SELECT, 0x29},       {SDLK_PRINTSCREEN, 0x2C},  {SDLK_INSERT, 0x2D},
    {SDLK_DELETE, 0x2E},       {SDLK_HELP, 0x2F},         {SDLK_LGUI, 0x5B},
    {SDLK_RGUI, 0x5C},         {SDLK_APPLICATION, 0x5D},  {SDLK_KP_MULTIPLY, 0x6A},
    {SDLK_KP_PLUS, 0x6B},      {SDLK_KP_MINUS, 0x6D},     {SDLK_KP_PERIOD, 0x6E},
    {SDLK_KP_DIVIDE, 0x6F},    {SDLK_NUMLOCKCLEAR, 0x90}, {SDLK_SCROLLLOCK, 0x91},
    {SDLK_SEMICOLON, 0xBA},    {SDLK_EQUALS, 0xBB},       {SDLK_COMMA, 0xBC},
    {SDLK_MINUS, 0xBD},        {SDLK_PERIOD, 0xBE},       {SDLK_SLASH, 0xBF},
    {SDLK_BACKQUOTE, 0xC0},    {SDLK_LEFTBRACKET, 0xDB},  {SDLK_BACKSLASH, 0xDC},
    {SDLK_RIGHTBRACKET, 0xDD}, {SDLK_QUOTE, 0xDE},
};

// Keypad 0..9 and the decimal point as navigation keys (Num Lock off).
constexpr uint32_t kKeypadNavigation[10] = {0x2D, 0x23, 0x28, 0x22, 0x25,
                                            0x0C, 0x27, 0x24, 0x26, 0x21};
constexpr uint32_t kKeypadDeleteKey = 0x2E;

// KP_0 is tested on its own; only KP_1 to KP_9 are treated as one contiguous range. -1 means the
// key is not a keypad digit.
int KeypadDigit(SDL_Keycode key) {
  if (key == SDLK_KP_0) return 0;
  if (key >= SDLK_KP_1 && key <= SDLK_KP_9) return int(key - SDLK_KP_1) + 1;
  return -1;
}

// Two separate ranges: F3 gives 0x70 + 2 = 0x72, and F13 gives 0x7C. 0 means "not a function key",
// which the caller's if-initializer relies on.
uint32_t FunctionKey(SDL_Keycode key) {
  if (key >= SDLK_F1 && key <= SDLK_F12) return 0x70 + uint32_t(key - SDLK_F1);
  if (key >= SDLK_F13 && key <= SDLK_F24) return 0x7C + uint32_t(key - SDLK_F13);
  return 0;
}

}  // namespace

uint32_t VirtualKeyFromSdl(SDL_Keycode key, uint16_t sdlMods) {
  // Lower-case SDL letters become upper case ('q' gives 'Q').
  if (key >= 'a' && key <= 'z') return uint32_t(key - 'a' + 'A');
  if (key >= '0' && key <= '9') return uint32_t(key);
  bool numLock = (sdlMods & KMOD_NUM) != 0;
  if (int digit = KeypadDigit(key); digit >= 0) {
    // With Num Lock on, keypad 7 gives 0x60 + 7 = 0x67. With it off, the digit indexes
    // kKeypadNavigation, so keypad 8 gives 0x26, the same number SDLK_UP has in kKeys.
    return numLock ? 0x60 + uint32_t(digit) : kKeypadNavigation[digit];
  }
  // This runs before the table search, so the table's keypad-period entry is reached only with Num
  // Lock on.
  if (key == SDLK_KP_PERIOD && !numLock) return kKeypadDeleteKey;
  if (uint32_t f = FunctionKey(key)) return f;
  for (const KeyEntry& entry : kKeys) {
    if (entry.sdl == key) return entry.vk;
  }
  return 0;
}

// Left and right keys merge into one flag each. Num Lock, Caps Lock and GUI bits are dropped.
uint16_t KeyModsFromSdl(uint16_t sdlMods) {
  uint16_t mods = 0;
  if (sdlMods & KMOD_SHIFT) mods |= kModShift;
  if (sdlMods & KMOD_CTRL) mods |= kModCtrl;
  if (sdlMods & KMOD_ALT) mods |= kModAlt;
  return mods;
}

}  // namespace kv::platform
