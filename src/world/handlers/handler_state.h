#pragma once
// The little state the world messages keep between them: what the user is dragging,
// the open sound and animation sequence, combat, targeting, the prompt, skills, the
// light, the clock and the map rectangle.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "world/events/event_records.h"

namespace kv::world::handlers {

inline constexpr int kSkillCount = 50;
inline constexpr size_t kSkillNameBytes = 80;

// An item the user lifted (set by the drag gump), enough to put it back where it was.
struct DragRecord {
  uint32_t serial = 0;
  uint16_t graphic = 0;
  int8_t increment = 0;
  uint16_t hue = 0;
  uint16_t amount = 1;
  uint8_t flags = 0;
  int x = 0;
  int y = 0;
  int z = 0;
  // Where it came from: a container, a mobile's layer, or the map when both are 0.
  uint32_t containerSerial = 0;
  uint32_t ownerSerial = 0;
  uint8_t layer = 0;
};

struct QueuedSound {
  uint16_t id = 0;
  int x = 0;
  int y = 0;
  int z = 0;
};

// Sounds and mobile animations held back while a sequence is open, in arrival order.
using SequenceEntry = std::variant<QueuedSound, ActionRequest>;

struct TargetingState {
  bool active = false;
  uint8_t type = 0;
  uint32_t cursorId = 0;
  uint8_t flag = 0;
};

// The next line the user types answers this prompt.
struct PromptState {
  bool pending = false;
  uint32_t serial = 0;
  uint32_t promptId = 0;
};

struct MapRectangle {
  uint16_t x = 0;
  uint16_t y = 0;
  uint16_t width = 0;
  uint16_t height = 0;
};

struct SkillName {
  uint8_t flag = 0;
  std::string name;  // at most kSkillNameBytes - 1 bytes
};

struct WorldHandlerState {
  std::optional<DragRecord> drag;
  std::optional<std::vector<SequenceEntry>> sequence;  // set while a sequence is open
  uint32_t lastSwingTarget = 0;
  uint32_t attackTarget = 0;
  bool serverFollow = false;
  // Speech from the server is no longer shown.
  bool dead = false;
  TargetingState targeting;
  // The object the player last used (double-clicked); 0 before any.
  uint32_t lastUsedObject = 0;
  PromptState prompt;
  MapRectangle mapRect;
  int viewMode = 0;
  // Bit 0 of the feature flags; the paperdoll reads it.
  bool paperdollFeature = false;
  std::array<uint8_t, 3> combatSettings{};
  // 1-based skill number n lives at n - 1.
  std::array<uint16_t, kSkillCount> skills{};
  std::vector<SkillName> skillNames;
  int globalLight = 0;
  // Set while the records of a container's contents are being added.
  bool loadingContents = false;
};

}  // namespace kv::world::handlers
