/*
 * Builds the client's in-game request messages: movement, keep-alive, speech, commands, items,
 * status, menus, prompts, gumps, tips, vendor lists, map pins, books, trade, bulletin boards and
 * chat. Each builder starts a MessageBuilder on `out`, begins the message with its id, writes the
 * fields in wire order and returns what Finish gives. SerialOnly serves the requests that carry
 * nothing but a serial, and TrimTrailingBlanks prepares Unicode speech.
 */
#include "net/world_messages.h"

#include <string>

#include "net/message_builder.h"

namespace kv::net {
namespace {

// Written ahead of the request type in each status request.
constexpr uint32_t kSeparator = 0xEDEDEDED;
constexpr size_t kNameWidth = 30;
constexpr size_t kHelpTextWidth = 256;
constexpr size_t kBookTitleWidth = 60;
constexpr size_t kBookAuthorWidth = 30;
constexpr size_t kChatNameUnits = 30;
// Offsets of the map picture within its gump, subtracted from pin positions in BuildMapPin.
constexpr int kMapPictureX = 24;
constexpr int kMapPictureY = 31;

// Writes the id, then the four serial bytes, and nothing else.
Bytes SerialOnly(MutableBytes out, uint8_t id, uint32_t serial) {
  MessageBuilder b(out);
  b.BeginMessage(id);
  b.WriteU32(serial);
  return b.Finish();
}

// Removes only trailing U+0020: u"ok  " becomes u"ok", and an all-blank text becomes empty.
std::u16string_view TrimTrailingBlanks(std::u16string_view text) {
  while (!text.empty() && text.back() == u' ') text.remove_suffix(1);
  return text;
}

}  // namespace

Bytes BuildWalkRequest(MutableBytes out, uint8_t direction, uint8_t sequence) {
  MessageBuilder b(out);
  b.BeginMessage(0x02);
  b.WriteU8(direction);
  b.WriteU8(sequence);
  return b.Finish();
}

Bytes BuildWalkResync(MutableBytes out) {
  MessageBuilder b(out);
  b.BeginMessage(0x22);
  b.WriteU8(0);
  b.WriteU8(0);
  return b.Finish();
}

Bytes BuildKeepAlive(MutableBytes out, uint8_t sequence) {
  MessageBuilder b(out);
  b.BeginMessage(0x73);
  b.WriteU8(sequence);
  return b.Finish();
}

Bytes BuildSpeech(MutableBytes out, uint8_t type, uint16_t hue, uint16_t font,
                  std::string_view text) {
  MessageBuilder b(out);
  b.BeginMessage(0x03);
  b.WriteU8(type);
  b.WriteU16(hue);
  b.WriteU16(font);
  b.WriteText0(text);
  return b.Finish();
}

Bytes BuildUnicodeSpeech(MutableBytes out, uint8_t type, uint16_t hue, uint16_t font,
                         const LanguageCode& language, std::u16string_view text) {
  // Blanks are trimmed before an emote is wrapped, so u"bows " goes out as u"*bows*" followed by a
  // zero unit.
  text = TrimTrailingBlanks(text);
  MessageBuilder b(out);
  b.BeginMessage(0xAD);
  b.WriteU8(type);
  b.WriteU16(hue);
  b.WriteU16(font);
  b.WriteBytes(language);
  const bool emote = type == kEmoteSpeechType;
  if (emote) b.WriteU16(u'*');
  b.WriteUtf16(text);
  if (emote) b.WriteU16(u'*');
  b.WriteU16(0);
  return b.Finish();
}

Bytes BuildCommand(MutableBytes out, uint8_t type, std::string_view text) {
  MessageBuilder b(out);
  b.BeginMessage(0x12);
  b.WriteU8(type);
  b.WriteText0(text);
  return b.Finish();
}

Bytes BuildHelpRequest(MutableBytes out, uint8_t value, std::string_view text) {
  MessageBuilder b(out);
  b.BeginMessage(0x9B);
  b.WriteU8(value);
  // The help text always takes 256 bytes.
  b.WriteFixedText(text, kHelpTextWidth);
  return b.Finish();
}

// The attack, use, look and name requests differ only in their id.
Bytes BuildAttackRequest(MutableBytes out, uint32_t serial) {
  return SerialOnly(out, 0x05, serial);
}
Bytes BuildUseRequest(MutableBytes out, uint32_t serial) { return SerialOnly(out, 0x06, serial); }
Bytes BuildLookRequest(MutableBytes out, uint32_t serial) { return SerialOnly(out, 0x09, serial); }
Bytes BuildNameRequest(MutableBytes out, uint32_t serial) { return SerialOnly(out, 0x98, serial); }

Bytes BuildPickUpItem(MutableBytes out, uint32_t serial, uint16_t amount) {
  MessageBuilder b(out);
  b.BeginMessage(0x07);
  b.WriteU32(serial);
  // The amount follows the serial as two bytes.
  b.WriteU16(amount);
  return b.Finish();
}

Bytes BuildDropItem(MutableBytes out, uint32_t serial, uint16_t x, uint16_t y, uint8_t z,
                    uint32_t container) {
  MessageBuilder b(out);
  b.BeginMessage(0x08);
  b.WriteU32(serial);
  b.WriteU16(x);
  b.WriteU16(y);
  b.WriteU8(z);
  b.WriteU32(container);
  return b.Finish();
}

Bytes BuildEquipItem(MutableBytes out, uint32_t item, uint8_t layer, uint32_t mobile) {
  MessageBuilder b(out);
  b.BeginMessage(0x13);
  // The item, the layer it goes to, then the mobile that wears it.
  b.WriteU32(item);
  b.WriteU8(layer);
  b.WriteU32(mobile);
  return b.Finish();
}

Bytes BuildStatusRequest(MutableBytes out, uint8_t requestType, uint32_t serial) {
  MessageBuilder b(out);
  b.BeginMessage(0x34);
  // The separator comes before the request type and the serial.
  b.WriteU32(kSeparator);
  b.WriteU8(requestType);
  b.WriteU32(serial);
  return b.Finish();
}

Bytes BuildWarMode(MutableBytes out, uint8_t warMode, const std::array<uint8_t, 3>& rest) {
  MessageBuilder b(out);
  b.BeginMessage(0x72);
  b.WriteU8(warMode);
  // The three `rest` bytes follow the war-mode byte unchanged.
  b.WriteBytes(rest);
  return b.Finish();
}

Bytes BuildDeathChoice(MutableBytes out, uint8_t choice) {
  MessageBuilder b(out);
  b.BeginMessage(0x2C);
  b.WriteU8(choice);
  return b.Finish();
}

Bytes BuildRename(MutableBytes out, uint32_t serial, std::string_view name) {
  MessageBuilder b(out);
  b.BeginMessage(0x75);
  b.WriteU32(serial);
  // The new name always takes 30 bytes.
  b.WriteFixedText(name, kNameWidth);
  return b.Finish();
}

Bytes BuildItemMenuChoice(MutableBytes out, uint32_t serial, uint16_t menuId, uint16_t index,
                          uint16_t graphic, uint16_t hue) {
  MessageBuilder b(out);
  b.BeginMessage(0x7D);
  // Sends back the menu serial and id with the chosen index and that entry's graphic and hue.
  b.WriteU32(serial);
  b.WriteU16(menuId);
  b.WriteU16(index);
  b.WriteU16(graphic);
  b.WriteU16(hue);
  return b.Finish();
}

Bytes BuildHueChoice(MutableBytes out, uint32_t serial, uint16_t value, uint16_t hue) {
  MessageBuilder b(out);
  b.BeginMessage(0x95);
  b.WriteU32(serial);
  // `value` goes between the serial and the chosen hue.
  b.WriteU16(value);
  b.WriteU16(hue);
  return b.Finish();
}

Bytes BuildPromptAnswer(MutableBytes out, uint32_t serial, uint32_t promptId, uint32_t value,
                        std::string_view text) {
  MessageBuilder b(out);
  b.BeginMessage(0x9A);
  // Three 32-bit numbers, then the answer text.
  b.WriteU32(serial);
  b.WriteU32(promptId);
  b.WriteU32(value);
  b.WriteText0(text);
  return b.Finish();
}

Bytes BuildTextEntryAnswer(MutableBytes out, uint32_t serial, uint16_t value16, uint8_t value8,
                           std::string_view text) {
  MessageBuilder b(out);
  b.BeginMessage(0xAC);
  b.WriteU32(serial);
  b.WriteU16(value16);
  b.WriteU8(value8);
  // The length field holds the bitwise complement of the byte count, so a 5-byte text gives
  // 0xFFFA; the text bytes follow with nothing after them.
  b.WriteU16(uint16_t(~text.size()));
  b.WriteBytes(text.data(), text.size());
  return b.Finish();
}

Bytes BuildGumpReply(MutableBytes out, uint32_t serial, uint32_t gumpId, uint32_t buttonId,
                     std::span<const uint32_t> switches, std::span<const GumpTextEntry> entries) {
  MessageBuilder b(out);
  b.BeginMessage(0xB1);
  b.WriteU32(serial);
  b.WriteU32(gumpId);
  b.WriteU32(buttonId);
  // Each list is preceded by its count, so empty spans still write a zero count. Switch ids take
  // four bytes each; each entry takes its id, the length from entry.text.size() and the text as
  // UTF-16 with no terminator.
  b.WriteU32(uint32_t(switches.size()));
  for (uint32_t id : switches) b.WriteU32(id);
  b.WriteU32(uint32_t(entries.size()));
  for (const GumpTextEntry& entry : entries) {
    b.WriteU16(entry.id);
    b.WriteU16(uint16_t(entry.text.size()));
    b.WriteUtf16(entry.text);
  }
  return b.Finish();
}

Bytes BuildHelpTipRequest(MutableBytes out, uint32_t serial, uint8_t value,
                          const std::array<uint8_t, 3>& rest) {
  MessageBuilder b(out);
  b.BeginMessage(0xB6);
  b.WriteU32(serial);
  b.WriteU8(value);
  b.WriteBytes(rest);
  return b.Finish();
}

Bytes BuildTipRequest(MutableBytes out, uint16_t tip, uint8_t flag) {
  MessageBuilder b(out);
  b.BeginMessage(0xA7);
  b.WriteU16(tip);
  b.WriteU8(flag);
  return b.Finish();
}

Bytes BuildBuyList(MutableBytes out, uint32_t vendor, uint8_t flag,
                   std::span<const BuyItem> items) {
  MessageBuilder b(out);
  // No item count is written: the items run from the flag to the end of the message, 7 bytes each.
  b.BeginMessage(0x3B);
  b.WriteU32(vendor);
  b.WriteU8(flag);
  for (const BuyItem& item : items) {
    b.WriteU8(item.layer);
    b.WriteU32(item.serial);
    b.WriteU16(item.amount);
  }
  return b.Finish();
}

Bytes BuildSellList(MutableBytes out, uint32_t vendor, std::span<const SellItem> items) {
  MessageBuilder b(out);
  b.BeginMessage(0x9F);
  b.WriteU32(vendor);
  // Unlike the buy list, the sell list carries its item count before the items.
  b.WriteU16(uint16_t(items.size()));
  for (const SellItem& item : items) {
    b.WriteU32(item.serial);
    b.WriteU16(item.amount);
  }
  return b.Finish();
}

Bytes BuildMapPin(MutableBytes out, uint32_t map, uint8_t action, uint8_t pin, int gumpX,
                  int gumpY) {
  MessageBuilder b(out);
  b.BeginMessage(0x56);
  b.WriteU32(map);
  b.WriteU8(action);
  b.WriteU8(pin);
  // Pin positions are sent relative to the map picture: gumpX 100 and gumpY 100 give 76 and 69. A
  // point left of or above the picture wraps, e.g. gumpX 20 gives 0xFFFC.
  b.WriteU16(uint16_t(gumpX - kMapPictureX));
  b.WriteU16(uint16_t(gumpY - kMapPictureY));
  return b.Finish();
}

Bytes BuildBookHeader(MutableBytes out, uint32_t book, std::string_view title,
                      std::string_view author) {
  MessageBuilder b(out);
  b.BeginMessage(0x93);
  b.WriteU32(book);
  // A zero byte and a zero 16-bit value sit between the book serial and the 60-byte title and
  // 30-byte author.
  b.WriteU8(0);
  b.WriteU16(0);
  b.WriteFixedText(title, kBookTitleWidth);
  b.WriteFixedText(author, kBookAuthorWidth);
  return b.Finish();
}

// Shares id 0x66 with BuildBookPage; the request carries 0xFFFF where a page carries its line
// count.
Bytes BuildBookPageRequest(MutableBytes out, uint32_t book, uint16_t page) {
  MessageBuilder b(out);
  b.BeginMessage(0x66);
  b.WriteU32(book);
  b.WriteU16(1);
  b.WriteU16(page);
  b.WriteU16(0xFFFF);
  return b.Finish();
}

Bytes BuildBookPage(MutableBytes out, uint32_t book, uint16_t page,
                    std::span<const std::string_view> lines) {
  MessageBuilder b(out);
  b.BeginMessage(0x66);
  b.WriteU32(book);
  b.WriteU16(1);
  b.WriteU16(page);
  // The line count, then each line in order through WriteText0.
  b.WriteU16(uint16_t(lines.size()));
  for (std::string_view line : lines) b.WriteText0(line);
  return b.Finish();
}

Bytes BuildTradeAction(MutableBytes out, uint8_t action, uint32_t value1, uint32_t value2,
                       uint32_t value3) {
  MessageBuilder b(out);
  b.BeginMessage(0x6F);
  b.WriteU8(action);
  b.WriteU32(value1);
  b.WriteU32(value2);
  b.WriteU32(value3);
  // A trailing zero byte ends every trade action.
  b.WriteU8(0);
  return b.Finish();
}

Bytes BuildBulletinBoard(MutableBytes out, uint8_t subCommand, uint32_t board, uint32_t message) {
  MessageBuilder b(out);
  b.BeginMessage(0x71);
  // The sub-command byte, then the board and message serials.
  b.WriteU8(subCommand);
  b.WriteU32(board);
  b.WriteU32(message);
  return b.Finish();
}

Bytes BuildChatLine(MutableBytes out, const LanguageCode& language, uint16_t command,
                    std::u16string_view text) {
  MessageBuilder b(out);
  b.BeginMessage(0xB3);
  b.WriteBytes(language);
  b.WriteU16(command);
  // The language code and the command come before the text, which ends with a zero unit.
  b.WriteUtf16(text);
  b.WriteU16(0);
  return b.Finish();
}

Bytes BuildOpenChat(MutableBytes out, std::u16string_view chatName) {
  MessageBuilder b(out);
  b.BeginMessage(0xB5);
  b.WriteU8(0);
  // The name is cut to 30 units and zero-padded to exactly 30, then a zero terminator follows: a
  // 4-unit name gives its 4 units, 26 zeros and one more zero.
  const std::u16string_view name = chatName.substr(0, kChatNameUnits);
  b.WriteUtf16(name);
  for (size_t i = name.size(); i < kChatNameUnits; ++i) b.WriteU16(0);
  b.WriteU16(0);
  return b.Finish();
}

}  // namespace kv::net
