/*
 * Converts SDL events into the client's Event and returns false for events it drops. Pointer
 * positions are mapped from window pixels to game-area pixels through a letterbox computed from
 * the window and game-area sizes in SdlInputState. Each pointer event also carries the modifier
 * state kept there. The caller keeps SdlInputState current, including mouseX and mouseY for wheel
 * events and keyDownMods for filtering text input.
 */
#include "platform/sdl_events.h"

#include <algorithm>
#include <cstring>

#include "platform/letterbox.h"
#include "platform/sdl_keys.h"

namespace kv::platform {
namespace {

// Side buttons and extra buttons map to None, and TranslateButton then drops them.
MouseButton ButtonFromSdl(uint8_t button) {
  switch (button) {
    case SDL_BUTTON_LEFT:
      return MouseButton::Left;
    case SDL_BUTTON_MIDDLE:
      return MouseButton::Middle;
    case SDL_BUTTON_RIGHT:
      return MouseButton::Right;
    default:
      return MouseButton::None;
  }
}

// A window pixel to the game-area pixel under it, through the letterbox.
void MapPointer(const SdlInputState& state, int wx, int wy, Event& out) {
  // The letterbox is recomputed for every event, so a resize takes effect at the next pointer
  // event.
  Letterbox box =
      FitGameArea(state.windowWidth, state.windowHeight, state.areaWidth, state.areaHeight);
  WindowToGameArea(box, state.areaWidth, state.areaHeight, wx, wy, &out.x, &out.y);
  out.mods = KeyModsFromSdl(state.modState);
}

bool TranslateWindowEvent(const SDL_WindowEvent& in, const SdlInputState& state, Event& out) {
  switch (in.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      out.type = EventType::FocusGained;
      return true;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      out.type = EventType::FocusLost;
      return true;
    case SDL_WINDOWEVENT_SIZE_CHANGED: {
      // Reported in game-area pixels: what the window shows at the current scale.
      int scale = std::max(1, state.scale);
      out.type = EventType::Resized;
      out.width = in.data1 / scale;
      out.height = in.data2 / scale;
      return true;
    }
    default:
      return false;
  }
}

bool TranslateButton(const SDL_MouseButtonEvent& in, const SdlInputState& state, Event& out) {
  out.type = in.type == SDL_MOUSEBUTTONDOWN ? EventType::MouseDown : EventType::MouseUp;
  out.button = ButtonFromSdl(in.button);
  if (out.button == MouseButton::None) return false;
  // SDL's count of quick successive clicks, 2 for a double click.
  out.clicks = in.clicks;
  MapPointer(state, in.x, in.y, out);
  return true;
}

bool TranslateWheel(const SDL_MouseWheelEvent& in, const SdlInputState& state, Event& out) {
  out.type = EventType::MouseWheel;
  // Flipped wheels are turned back so that positive means the same direction everywhere; a purely
  // horizontal scroll gives 0 and is dropped.
  out.wheel = in.direction == SDL_MOUSEWHEEL_FLIPPED ? -in.y : in.y;
  if (out.wheel == 0) return false;
  // Wheel events carry no position, so the last mouse position held in the state is used.
  MapPointer(state, state.mouseX, state.mouseY, out);
  return true;
}

bool TranslateKey(const SDL_KeyboardEvent& in, Event& out) {
  out.type = in.type == SDL_KEYDOWN ? EventType::KeyDown : EventType::KeyUp;
  // Keys that VirtualKeyFromSdl maps to 0 are dropped by the return below.
  out.key = VirtualKeyFromSdl(in.keysym.sym, in.keysym.mod);
  out.mods = KeyModsFromSdl(in.keysym.mod);
  // Auto-repeat presses are kept, only marked.
  out.repeat = in.repeat != 0;
  return out.key != 0;
}

}  // namespace

bool TranslateSdlEvent(const SDL_Event& in, const SdlInputState& state, Event& out) {
  // Reset first so that fields from a previous event never carry over into this one.
  out = Event{};
  switch (in.type) {
    case SDL_QUIT:
      out.type = EventType::Quit;
      return true;
    case SDL_MOUSEMOTION:
      out.type = EventType::MouseMove;
      MapPointer(state, in.motion.x, in.motion.y, out);
      return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      return TranslateButton(in.button, state, out);
    case SDL_MOUSEWHEEL:
      return TranslateWheel(in.wheel, state, out);
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      return TranslateKey(in.key, out);
    case SDL_TEXTINPUT:
      // Text typed with left Alt held, or with Ctrl held but without right Alt or Mode, is dropped
      // rather than typed; Ctrl together with right Alt still produces text.
      if ((state.keyDownMods & KMOD_LALT) ||
          ((state.keyDownMods & KMOD_CTRL) && !(state.keyDownMods & (KMOD_RALT | KMOD_MODE)))) {
        return false;
      }
      out.type = EventType::Text;
      // strnlen bounds the length by SDL's fixed buffer even if the text has no terminator.
      out.text.assign(in.text.text, strnlen(in.text.text, sizeof in.text.text));
      return !out.text.empty();
    case SDL_WINDOWEVENT:
      return TranslateWindowEvent(in.window, state, out);
    default:
      return false;
  }
}

}  // namespace kv::platform
