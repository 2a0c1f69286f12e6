#pragma once
// SDL input events to platform events, as a pure function: everything it needs beyond the
// event itself comes in SdlInputState, so it runs (and is tested) without a window.
#include <SDL.h>

#include <cstdint>

#include "platform/events.h"

namespace kv::platform {

struct SdlInputState {
  int windowWidth = 0, windowHeight = 0;  // the window's size in pointer coordinates
  int areaWidth = 0, areaHeight = 0;      // the game area (screen surface) it shows
  int scale = 1;                          // window pixels per game-area pixel
  uint16_t modState = 0;                  // SDL_GetModState(), for pointer events
  int mouseX = 0, mouseY = 0;             // SDL_GetMouseState(), for the wheel
  // The modifiers of the last key press: the text that press types comes right after it.
  uint16_t keyDownMods = 0;
};

// False for an event the client has no use for. Text typed with the left Alt or with
// Ctrl held is a command's key (Alt+R opens the radar), not text for the speech line;
// the right Alt (AltGr) still types.
bool TranslateSdlEvent(const SDL_Event& in, const SdlInputState& state, Event& out);

}  // namespace kv::platform
