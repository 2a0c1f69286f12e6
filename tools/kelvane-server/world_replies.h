#pragma once
// What the game server sends once a character is in the world.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "message_out.h"
#include "net/mobile_status.h"

namespace kv::server {

inline constexpr uint32_t kSystemSerial = 0xFFFFFFFF;

struct LoginConfirm {
  uint32_t serial = 0;
  uint16_t body = 0;
  uint16_t x = 0;
  uint16_t y = 0;
  int z = 0;
  uint8_t direction = 0;
  uint8_t viewMode = 0;
  uint16_t mapWidth = 6144;
  uint16_t mapHeight = 4096;
};

// An item on the ground; each optional field is sent only when present.
struct WorldItem {
  uint32_t serial = 0;
  uint16_t graphic = 0;
  std::optional<uint8_t> increment;
  std::optional<uint16_t> amount;
  uint16_t x = 0;
  uint16_t y = 0;
  int8_t z = 0;
  std::optional<uint8_t> direction;
  std::optional<uint16_t> hue;
  std::optional<uint8_t> flags;
};

struct WornItem {
  uint32_t serial = 0;
  uint16_t graphic = 0;
  uint8_t layer = 0;
  uint16_t hue = 0;  // 0: sent without a hue
};

struct MobileState {
  uint32_t serial = 0;
  uint16_t body = 0;
  uint16_t x = 0;
  uint16_t y = 0;
  int8_t z = 0;
  uint8_t direction = 0;  // bit 7: running
  uint16_t hue = 0;
  uint8_t flags = 0;
  uint8_t notoriety = 1;
};

struct ContainedItem {
  uint32_t serial = 0;
  uint16_t graphic = 0;
  uint8_t increment = 0;
  uint16_t amount = 1;
  uint16_t x = 0;
  uint16_t y = 0;
  uint32_t container = 0;
  uint16_t hue = 0;
};

using StatusReport = net::MobileStatus;

struct SpeechLine {
  uint32_t serial = kSystemSerial;
  uint16_t graphic = 0;
  uint8_t type = 0;
  uint16_t hue = 0;
  uint16_t font = 3;
  std::string name;
};

Message BuildLoginConfirm(const LoginConfirm& confirm);                                  // 0x1B
Message BuildPlayerUpdate(const MobileState& player);                                    // 0x20
Message BuildEquipItem(const WornItem& item, uint32_t wearer);                           // 0x2E
Message BuildWorldItem(const WorldItem& item);                                           // 0x1A
Message BuildMobileIncoming(const MobileState& mobile, std::span<const WornItem> worn);  // 0x78
Message BuildMobileMoving(const MobileState& mobile);                                    // 0x77
Message BuildLoginComplete();                                                            // 0x55
Message BuildTimeOfDay(uint8_t hour, uint8_t minute, uint8_t second);                    // 0x5B
Message BuildGlobalLight(uint8_t level);                                                 // 0x4F
Message BuildPersonalLight(uint32_t serial, int8_t level);                               // 0x4E
Message BuildWeather(uint8_t type, uint8_t count, int8_t temperature);                   // 0x65
Message BuildSpeech(const SpeechLine& line, std::string_view text);                      // 0x1C
Message BuildUnicodeSpeech(const SpeechLine& line, std::u16string_view text);            // 0xAE
Message BuildWalkAck(uint8_t sequence, uint8_t notoriety);                               // 0x22
Message BuildWalkReject(uint8_t sequence, uint16_t x, uint16_t y, uint8_t direction,
                        int8_t z);                                     // 0x21
Message BuildDeleteObject(uint32_t serial);                            // 0x1D
Message BuildOpenContainer(uint32_t serial, uint16_t gump);            // 0x24
Message BuildAddToContainer(const ContainedItem& item);                // 0x25
Message BuildContainerContents(std::span<const ContainedItem> items);  // 0x3C
Message BuildStatus(const StatusReport& status);                       // 0x11
Message BuildKeepAliveAnswer(uint8_t sequence);                        // 0x73
// A sign's picture with a heading and a text; each text is sent with its NUL.
Message BuildSignGump(uint32_t serial, uint16_t gumpArt, std::string_view heading,
                      std::string_view text);  // 0x8B
// A window described in the layout language, with its texts.
Message BuildGenericGump(uint32_t serial, uint32_t gumpId, int32_t x, int32_t y,
                         std::string_view layout,
                         std::span<const std::u16string> texts);  // 0xB0
// Action 1: alive again (the client closes its death menu); any other: the player died.
Message BuildDeathScreen(uint8_t action);  // 0x2C
// 0x9A: the client's next typed line answers it.
Message BuildTextPrompt(uint32_t serial, uint32_t promptId);
// Mode 0: the looping background (0xFFFF stops it); 1: a sound at a place.
Message BuildSound(uint8_t mode, uint16_t id, uint16_t x, uint16_t y, int16_t z);  // 0x54
Message BuildTargetCursor(uint8_t type, uint32_t cursorId, uint8_t flag);          // 0x6C
Message BuildLiftRejected(uint8_t reason);                                         // 0x27
Message BuildDropAccepted();                                                       // 0x29

}  // namespace kv::server
