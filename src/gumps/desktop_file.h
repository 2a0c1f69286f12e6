#pragma once
// The layout of the player's windows, kept per character slot in "desktop.kv1" to
// "desktop.kv5": the player's serial (u32), then records, each a type byte and its
// little-endian fields, to the end of the file.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/bytes.h"

namespace kv::gumps {

enum class DesktopRecordType : uint8_t {
  Paperdoll = 0,
  Status = 1,
  Text = 2,
  Skills = 4,
  Options = 6,
  Fighting = 7,
  SpellIcon = 8,
  ChatSubWindow = 9,
  Chat = 10,
  GameArea = 11,
};

// One record; `values` in the order the file holds them (x, y, minimized, width,
// height ... as the type's layout says).
struct DesktopRecord {
  uint8_t type = 0;
  std::vector<int32_t> values;
  bool operator==(const DesktopRecord&) const = default;
};

struct Desktop {
  uint32_t serial = 0;
  std::vector<DesktopRecord> records;
  bool operator==(const Desktop&) const = default;
};

// The file name of a character slot (0 to 4); empty for other slots.
std::string DesktopFileName(int slot);
// Reads the records up to the first unknown type or the first record cut short (what
// came before stands); nothing when not even the serial is there.
std::optional<Desktop> ParseDesktop(Bytes file);
std::string SerializeDesktop(const Desktop& desktop);
// The byte widths of a type's fields; empty for types the file does not know.
const std::vector<int>& DesktopFieldWidths(uint8_t type);

}  // namespace kv::gumps
