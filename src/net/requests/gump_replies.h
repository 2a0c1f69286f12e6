#pragma once
// Requests the client sends while playing: answers to the server's windows (menus, hues,
// prompts, text entries, gumps, maps, books and bulletin boards).
// Each builder writes one message into `out` and returns it ready to send, or an empty
// span when `out` is too small. Numbers are big-endian; fixed-width texts are cut to fit
// and NUL-padded.
#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "common/bytes.h"

namespace kv::net {

struct GumpTextEntry {
  uint16_t id = 0;
  std::u16string_view text;
};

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
// 0x71: the posting form adds its fields with a MessageBuilder.
Bytes BuildBulletinBoard(MutableBytes out, uint8_t subCommand, uint32_t board, uint32_t message);

}  // namespace kv::net
