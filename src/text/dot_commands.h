#pragma once
// The commands typed in command mode: "where", "version", "action", "helpme" and the
// words that are known but do nothing.
#include <optional>
#include <string_view>

#include "text/speech_outlet.h"

namespace kv::text {

struct PlayerPlace {
  int x = 0, y = 0, z = 0;
};

struct DotCommandContext {
  SpeechOutlet& outlet;
  // Null before the player is in the world.
  std::optional<PlayerPlace> place;
  std::string_view mapName;
  std::string_view version;
  // A recognised command is first shown as a system line.
  bool echo = false;
};

// Runs the line's first word (one leading "." stripped, case ignored) with the rest of
// the line after one blank as its argument; false when the word is no command, and then
// nothing is sent.
bool RunDotCommand(std::string_view line, DotCommandContext& context);

}  // namespace kv::text
