#pragma once
// "chardata.mul": five u16 speech hues, then five u16 emote hues, one per slot.
#include <array>
#include <cstdint>
#include <string>

namespace kv::app {

struct CharacterHues {
  std::array<uint16_t, 5> speech{690, 690, 690, 690, 690};
  std::array<uint16_t, 5> emote{549, 549, 549, 549, 549};
};

// Reads the file in `installDir`; a missing or short file leaves the defaults.
CharacterHues ReadCharacterHues(const std::string& installDir);

}  // namespace kv::app
