#include "app/input_script.h"

#include <algorithm>
#include <sstream>

#include "platform/files.h"

namespace kv::app {

namespace {

std::optional<uint32_t> ParseNumber(const std::string& word) {
  try {
    size_t used = 0;
    unsigned long value = std::stoul(word, &used, 0);
    if (used != word.size() || value > 0xFFFFFFFFul) return std::nullopt;
    return uint32_t(value);
  } catch (...) {
    return std::nullopt;
  }
}

}  // namespace

InputScript ParseInputScript(const std::string& text) {
  InputScript script;
  std::istringstream lines(text);
  std::string line;
  int number = 0;
  while (std::getline(lines, line)) {
    ++number;
    std::istringstream words(line);
    std::string at, kind, code;
    if (!(words >> at) || at[0] == '#') continue;
    words >> kind >> code;
    auto atMs = ParseNumber(at);
    auto key = ParseNumber(code);
    if (!atMs || kind != "key" || !key) {
      script.error = "line " + std::to_string(number) + ": " + line;
      return script;
    }
    platform::Event down;
    down.type = platform::EventType::KeyDown;
    down.key = *key;
    platform::Event up = down;
    up.type = platform::EventType::KeyUp;
    script.events.push_back({*atMs, down});
    script.events.push_back({*atMs, up});
  }
  std::stable_sort(script.events.begin(), script.events.end(),
                   [](const ScriptedEvent& a, const ScriptedEvent& b) { return a.atMs < b.atMs; });
  return script;
}

std::optional<InputScript> LoadInputScript(const std::string& path, std::string* error) {
  auto bytes = platform::ReadWholeFile(path);
  if (!bytes) {
    *error = "cannot read the input script '" + path + "'";
    return std::nullopt;
  }
  InputScript script = ParseInputScript(std::string(bytes->begin(), bytes->end()));
  if (!script.error.empty()) {
    *error = "input script '" + path + "', " + script.error;
    return std::nullopt;
  }
  return script;
}

}  // namespace kv::app
