/*
 * Builds the client's replies to server windows, each one message made through a MessageBuilder.
 * BeginMessage takes the message id, the Write calls add the fields in wire order, and Finish
 * yields the message, or an empty span when out is too small. Reordering any Write call changes
 * the message the server reads.
 */
#include "net/requests/gump_replies.h"

#include "net/message_builder.h"

namespace kv::net {
namespace {

// The widths the book header pads or cuts the title and the author to.
constexpr size_t kBookTitleWidth = 60;
constexpr size_t kBookAuthorWidth = 30;
// The offset of the map picture inside its gump, subtracted from pin coordinates.
constexpr int kMapPictureX = 24;
constexpr int kMapPictureY = 31;

}  // namespace

Bytes BuildItemMenuChoice(MutableBytes out, uint32_t serial, uint16_t menuId, uint16_t index,
                          uint16_t graphic, uint16_t hue) {
  MessageBuilder b(out);
  b.BeginMessage(0x7D);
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
  b.WriteU16(value);
  b.WriteU16(hue);
  return b.Finish();
}

Bytes BuildPromptAnswer(MutableBytes out, uint32_t serial, uint32_t promptId, uint32_t value,
                        std::string_view text) {
  MessageBuilder b(out);
  b.BeginMessage(0x9A);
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
  // The complement of the length, cut to 16 bits: a 5-byte text gives 0xFFFA. The text bytes
  // follow with no terminator.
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
  b.WriteU32(uint32_t(switches.size()));
  for (uint32_t id : switches) b.WriteU32(id);
  b.WriteU32(uint32_t(entries.size()));
  for (const GumpTextEntry& entry : entries) {
    b.WriteU16(entry.id);
    // Counts the entry's UTF-16 code units, not bytes.
    b.WriteU16(uint16_t(entry.text.size()));
    b.WriteUtf16(entry.text);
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
  // A pin at gump x 124 goes out as 100. A point left of the picture wraps around, so x 20 becomes
  // 0xFFFC.
  b.WriteU16(uint16_t(gumpX - kMapPictureX));
  b.WriteU16(uint16_t(gumpY - kMapPictureY));
  return b.Finish();
}

Bytes BuildBookHeader(MutableBytes out, uint32_t book, std::string_view title,
                      std::string_view author) {
  MessageBuilder b(out);
  b.BeginMessage(0x93);
  b.WriteU32(book);
  // Two zero fields, a byte and then a u16, come between the book serial and the title.
  b.WriteU8(0);
  b.WriteU16(0);
  b.WriteFixedText(title, kBookTitleWidth);
  b.WriteFixedText(author, kBookAuthorWidth);
  return b.Finish();
}

Bytes BuildBookPageRequest(MutableBytes out, uint32_t book, uint16_t page) {
  MessageBuilder b(out);
  b.BeginMessage(0x66);
  b.WriteU32(book);
  // Uses the same layout as BuildBookPage with one page, but puts 0xFFFF where the line count
  // goes, so it asks for the page instead of sending its lines.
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
  b.WriteU16(uint16_t(lines.size()));
  // The lines follow their count one after another, each written through WriteText0.
  for (std::string_view line : lines) b.WriteText0(line);
  return b.Finish();
}

Bytes BuildBulletinBoard(MutableBytes out, uint8_t subCommand, uint32_t board, uint32_t message) {
  MessageBuilder b(out);
  b.BeginMessage(0x71);
  b.WriteU8(subCommand);
  b.WriteU32(board);
  b.WriteU32(message);
  return b.Finish();
}

}  // namespace kv::net
