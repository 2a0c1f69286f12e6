#pragma once
// Builders of the messages the client sends while playing. Each writes one message into
// `out` and returns it ready for SendServerMessage, or an empty span when `out` is too
// small. Numbers are big-endian; fixed-width texts are cut to fit and NUL-padded.
#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "common/bytes.h"

namespace kv::net {

using LanguageCode = std::array<uint8_t, 4>;  // all zero while none is set

inline constexpr uint8_t kEmoteSpeechType = 2;

struct BuyItem {
  uint8_t layer = 0;
  uint32_t serial = 0;
  uint16_t amount = 0;
};

struct SellItem {
  uint32_t serial = 0;
  uint16_t amount = 0;
};

struct GumpTextEntry {
  uint16_t id = 0;
  std::u16string_view text;
};

// 0x02
Bytes BuildWalkRequest(MutableBytes out, uint8_t direction, uint8_t sequence);
// 0x22
Bytes BuildWalkResync(MutableBytes out);
// 0x73
Bytes BuildKeepAlive(MutableBytes out, uint8_t sequence = 0);
// 0x03: the caller picks the emote or the speech hue and font by type.
Bytes BuildSpeech(MutableBytes out, uint8_t type, uint16_t hue, uint16_t font,
                  std::string_view text);
// 0xAD: cuts trailing blanks; an emote (type 2) is wrapped in "*".
Bytes BuildUnicodeSpeech(MutableBytes out, uint8_t type, uint16_t hue, uint16_t font,
                         const LanguageCode& language, std::u16string_view text);
// 0x12
Bytes BuildCommand(MutableBytes out, uint8_t type, std::string_view text);
// 0x9B
Bytes BuildHelpRequest(MutableBytes out, uint8_t value, std::string_view text);
// 0x05
Bytes BuildAttackRequest(MutableBytes out, uint32_t serial);
// 0x06
Bytes BuildUseRequest(MutableBytes out, uint32_t serial);
// 0x09
Bytes BuildLookRequest(MutableBytes out, uint32_t serial);
// 0x07
Bytes BuildPickUpItem(MutableBytes out, uint32_t serial, uint16_t amount);
// 0x08
Bytes BuildDropItem(MutableBytes out, uint32_t serial, uint16_t x, uint16_t y, uint8_t z,
                    uint32_t container);
// 0x13
Bytes BuildEquipItem(MutableBytes out, uint32_t item, uint8_t layer, uint32_t mobile);
// 0x34
Bytes BuildStatusRequest(MutableBytes out, uint8_t requestType, uint32_t serial);
// 0x72
Bytes BuildWarMode(MutableBytes out, uint8_t warMode, const std::array<uint8_t, 3>& rest = {});
// 0x2C
Bytes BuildDeathChoice(MutableBytes out, uint8_t choice);
// 0x75
Bytes BuildRename(MutableBytes out, uint32_t serial, std::string_view name);
// 0x7D
Bytes BuildItemMenuChoice(MutableBytes out, uint32_t serial, uint16_t menuId, uint16_t index,
                          uint16_t graphic, uint16_t hue);
// 0x95
Bytes BuildHueChoice(MutableBytes out, uint32_t serial, uint16_t value, uint16_t hue);
// 0x9A
Bytes BuildPromptAnswer(MutableBytes out, uint32_t serial, uint32_t promptId, uint32_t value,
                        std::string_view text);
// 0xAC: the length field carries the complement of the text's length.
Bytes BuildTextEntryAnswer(MutableBytes out, uint32_t serial, uint16_t value16, uint8_t value8,
                           std::string_view text);
// 0xB1
Bytes BuildGumpReply(MutableBytes out, uint32_t serial, uint32_t gumpId, uint32_t buttonId,
                     std::span<const uint32_t> switches, std::span<const GumpTextEntry> entries);
// 0x98
Bytes BuildNameRequest(MutableBytes out, uint32_t serial);
// 0xB6
Bytes BuildHelpTipRequest(MutableBytes out, uint32_t serial, uint8_t value,
                          const std::array<uint8_t, 3>& rest = {});
// 0xA7
Bytes BuildTipRequest(MutableBytes out, uint16_t tip, uint8_t flag);
// 0x3B
Bytes BuildBuyList(MutableBytes out, uint32_t vendor, uint8_t flag, std::span<const BuyItem> items);
// 0x9F
Bytes BuildSellList(MutableBytes out, uint32_t vendor, std::span<const SellItem> items);
// 0x56: gump coordinates; the message carries them relative to the map picture.
Bytes BuildMapPin(MutableBytes out, uint32_t map, uint8_t action, uint8_t pin, int gumpX,
                  int gumpY);
// 0x93
Bytes BuildBookHeader(MutableBytes out, uint32_t book, std::string_view title,
                      std::string_view author);
// 0x66
Bytes BuildBookPageRequest(MutableBytes out, uint32_t book, uint16_t page);
// 0x66
Bytes BuildBookPage(MutableBytes out, uint32_t book, uint16_t page,
                    std::span<const std::string_view> lines);
// 0x6F
Bytes BuildTradeAction(MutableBytes out, uint8_t action, uint32_t value1, uint32_t value2,
                       uint32_t value3);
// 0x71: the posting form adds its fields with a MessageBuilder.
Bytes BuildBulletinBoard(MutableBytes out, uint8_t subCommand, uint32_t board, uint32_t message);
// 0xB3
Bytes BuildChatLine(MutableBytes out, const LanguageCode& language, uint16_t command,
                    std::u16string_view text);
// 0xB5
Bytes BuildOpenChat(MutableBytes out, std::u16string_view chatName);

}  // namespace kv::net
