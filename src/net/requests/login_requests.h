#pragma once
// Requests the client sends during login. Each builder writes one message into `out` and
// returns it ready to send, or an empty span when `out` is too small. Texts of fixed
// width are cut to fit and NUL-padded.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/bytes.h"

namespace kv::net {

inline constexpr size_t kNameWidth = 30;  // account, password and character name fields

// The machine description sent to the login server (0xA4).
struct HardwareProfile {
  uint8_t processorType = 0;
  uint16_t processorClockMhz = 0;
  uint8_t processorCount = 0;
  std::string videoCard1;
  std::string videoCard2;
  std::string modemManufacturer;
  std::string modemDescription;
  uint16_t totalRamMb = 0;
  uint16_t largestPartitionMb = 0;
  uint32_t timeZoneBias = 0;
  uint32_t extra1 = 0;
  uint32_t extra2 = 0;
};

struct SkillChoice {
  uint8_t skill = 0;
  uint8_t value = 0;
};

// The values of the character creation screens (0x00).
struct CharacterCreation {
  std::string name;
  std::string password;
  uint8_t appearance = 0;  // the appearance screen's third control
  std::array<uint8_t, 3> statistics{};
  std::array<SkillChoice, 3> skills{};
  uint16_t colourChoice1 = 0;  // choices are 0-based; the message carries them plus one
  uint16_t hairStyle = 0;
  uint16_t colourChoice2 = 0;
  uint16_t facialHairStyle = 0;
  uint16_t colourChoice3 = 0;
  uint8_t creationValue1 = 0;
  uint8_t startingCity = 0;
  uint32_t creationValue2 = 0;
  uint32_t localAddress = 0;
};

// 0x80
Bytes BuildAccountLogin(MutableBytes out, std::string_view account, std::string_view password,
                        uint8_t loginKeyByte);
// 0xA0
Bytes BuildSelectServer(MutableBytes out, uint16_t serverIndex);
// 0x91
Bytes BuildGameLogin(MutableBytes out, uint32_t loginKey, std::string_view account,
                     std::string_view password);
// 0xA4
Bytes BuildHardwareProfile(MutableBytes out, const HardwareProfile& profile);
// 0x5D
Bytes BuildPlayCharacter(MutableBytes out, std::string_view name, std::string_view password,
                         uint32_t slot, uint32_t localAddress);
// 0x00
Bytes BuildCreateCharacter(MutableBytes out, const CharacterCreation& character);
// 0x83
Bytes BuildDeleteCharacter(MutableBytes out, std::string_view password, uint32_t slot,
                           uint32_t localAddress);
// 0x84
Bytes BuildChangePassword(MutableBytes out, std::string_view oldPassword,
                          std::string_view newPassword, uint32_t slot, uint32_t localAddress);
// 0x01
Bytes BuildReturnToStart(MutableBytes out);

}  // namespace kv::net
