#pragma once
// Scripted input for headless runs and end-to-end tests. One event a line:
//   <T> key <code> [ctrl] [alt] [shift]   a key pressed and released (a Windows virtual-key
//                                         number, decimal or 0x hex), modifiers held around it
//   <T> text <characters>                 typed characters, UTF-8, to the end of the line
//   <T> move <x> <y>                      the pointer, in game-area pixels
//   <T> down|up <left|right> <x> <y>      a button pressed or released there
//   <T> click <left|right> <x> <y>        pressed and released
//   <T> dclick <x> <y>                    a double click of the left button
//   <T> quit                              the window closed: the client leaves
// <T> is milliseconds after the main loop starts, "world+<ms>" after the client enters
// the world, or "open:<kind>+<ms>" / "close:<kind>+<ms>" after the first window of that
// class opens / closes (its name as --echo-gumps prints it), so a script waits for what
// a server or another player does instead of guessing how long it takes. Blank lines
// are skipped; '#' starts a comment, except inside text.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/events.h"

namespace kv::app {

// What an event's time counts from: the start (empty), entering the world, or a window
// of a kind opening or closing ("open:<kind>", "close:<kind>").
inline constexpr std::string_view kAfterWorld = "world";
inline constexpr std::string_view kAfterOpen = "open:";
inline constexpr std::string_view kAfterClose = "close:";

struct ScriptedEvent {
  uint32_t atMs = 0;
  std::string after;
  platform::Event event;
};

struct InputScript {
  std::vector<ScriptedEvent> events;  // in file order
  std::string error;                  // "line N: why: the line" for the first bad line
};

InputScript ParseInputScript(std::string_view text);
// The script in `path`; nullopt with `error` naming the file and the line.
std::optional<InputScript> LoadInputScript(const std::string& path, std::string* error);

}  // namespace kv::app
