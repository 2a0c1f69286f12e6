#pragma once
// SDL key codes to the Windows virtual-key numbers that macros and key-name files use.
#include <SDL.h>

#include <cstdint>

namespace kv::platform {

// 0 for a key with no virtual-key number. With Num Lock off the keypad gives the
// navigation keys, as it does on Windows.
uint32_t VirtualKeyFromSdl(SDL_Keycode key, uint16_t sdlMods);
uint16_t KeyModsFromSdl(uint16_t sdlMods);

}  // namespace kv::platform
