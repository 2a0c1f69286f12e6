#pragma once
// Scripted input for headless runs and end-to-end tests: "<ms> key <code>" lines
// press and release a key (a Windows virtual-key number, decimal or 0x hex) that many
// milliseconds after the main loop starts. Blank lines and lines starting with '#'
// are skipped.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/events.h"

namespace kv::app {

struct ScriptedEvent {
  uint32_t atMs = 0;
  platform::Event event;
};

struct InputScript {
  std::vector<ScriptedEvent> events;  // in time order
  std::string error;                  // the first line that could not be read
};

InputScript ParseInputScript(const std::string& text);
std::optional<InputScript> LoadInputScript(const std::string& path, std::string* error);

}  // namespace kv::app
