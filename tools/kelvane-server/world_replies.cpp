/*
 * Builds the messages sent to a player in the world, one function per opcode. Each calls
 * BuildMessage with a byte size and a lambda that starts with BeginMessage and then writes the
 * fields in wire order. Speech, sign texts, worn lists and container listings are capped before
 * the size is reckoned, so the size and the contents come from the same clipped data. Signed
 * altitudes and levels are cast to an unsigned type of the same width, which keeps their
 * two's-complement bits: a z of -5 goes out as 0xFB.
 */
#include "world_replies.h"

#include <algorithm>

namespace kv::server {
namespace {

constexpr size_t kNameField = 30;
constexpr size_t kMaxSpeechText = 1024;
constexpr size_t kMaxSignText = 2048;
constexpr size_t kMaxContainerRecords = 1024;
constexpr size_t kMaxWornItems = 32;

// These are the 16 bytes shared by 0x78 and 0x77, so both messages lay out position, direction,
// hue, flags and notoriety alike.
void WriteMobileCore(net::MessageBuilder& b, const MobileState& m) {
  b.WriteU32(m.serial);
  b.WriteU16(m.body);
  b.WriteU16(m.x);
  b.WriteU16(m.y);
  b.WriteU8(uint8_t(m.z));
  b.WriteU8(m.direction);
  b.WriteU16(m.hue);
  b.WriteU8(m.flags);
  b.WriteU8(m.notoriety);
}

}  // namespace

Message BuildLoginConfirm(const LoginConfirm& c) {
  // 37 counts the opcode and every field below, including the reserved zeros.
  return BuildMessage(37, [&](net::MessageBuilder& b) {
    b.BeginMessage(0x1B);
    b.WriteU32(c.serial);
    b.WriteU32(0);
    b.WriteU16(c.body);
    b.WriteU16(c.x);
    b.WriteU16(c.y);
    // z is widened to 16 bits first, so -5 is sent as 0xFFFB.
    b.WriteU16(uint16_t(int16_t(c.z)));
    b.WriteU8(c.direction);
    b.WriteU8(c.viewMode);
    b.WriteU32(0);
    b.WriteU16(0);
    b.WriteU16(0);
    b.WriteU16(c.mapWidth);
    b.WriteU16(c.mapHeight);
    for (int i = 0; i < 6; ++i) b.WriteU8(0);
  });
}

Message BuildPlayerUpdate(const MobileState& p) {
  return BuildMessage(19, [&](net::MessageBuilder& b) {
    b.BeginMessage(0x20);
    b.WriteU32(p.serial);
    b.WriteU16(p.body);
    b.WriteU8(0);
    b.WriteU16(p.hue);
    b.WriteU8(p.flags);
    b.WriteU16(p.x);
    b.WriteU16(p.y);
    // The view mode here is always written as zero, unlike LoginConfirm's viewMode.
    b.WriteU16(0);  // view mode
    b.WriteU8(p.direction);
    b.WriteU8(uint8_t(p.z));
  });
}

Message BuildEquipItem(const WornItem& item, uint32_t wearer) {
  return BuildMessage(15, [&](net::MessageBuilder& b) {
    b.BeginMessage(0x2E);
    b.WriteU32(item.serial);
    b.WriteU16(item.graphic);
    b.WriteU8(0);
    b.WriteU8(item.layer);
    b.WriteU32(wearer);
    b.WriteU16(item.hue);
  });
}

Message BuildWorldItem(const WorldItem& item) {
  return BuildMessage(21, [&](net::MessageBuilder& b) {
    b.BeginMessage(0x1A);
    // Each optional field's presence rides on a high bit of a fixed field: serial bit 31 marks
    // amount, graphic bit 15 marks increment, x bit 15 marks direction, and y bits 15 and 14 mark
    // hue and flags. Each optional byte follows the field that flags it, with hue and flags coming
    // after z.
    b.WriteU32((item.serial & 0x7FFFFFFF) | (item.amount ? 0x80000000u : 0));
    b.WriteU16((item.graphic & 0x7FFF) | (item.increment ? 0x8000 : 0));
    if (item.increment) b.WriteU8(*item.increment);
    if (item.amount) b.WriteU16(*item.amount);
    b.WriteU16((item.x & 0x7FFF) | (item.direction ? 0x8000 : 0));
    // y keeps only 14 bits because its top two carry the hue and flags markers, so y must stay
    // below 0x4000 to arrive intact.
    b.WriteU16((item.y & 0x3FFF) | (item.hue ? 0x8000 : 0) | (item.flags ? 0x4000 : 0));
    if (item.direction) b.WriteU8(*item.direction);
    b.WriteU8(uint8_t(item.z));
    if (item.hue) b.WriteU16(*item.hue);
    if (item.flags) b.WriteU8(*item.flags);
  });
}

Message BuildMobileIncoming(const MobileState& m, std::span<const WornItem> worn) {
  // At most 32 worn records are sent; any beyond that are dropped.
  worn = worn.first(std::min(worn.size(), kMaxWornItems));
  return BuildMessage(19 + 9 * worn.size() + 4, [&](net::MessageBuilder& b) {
    b.BeginMessage(0x78);
    WriteMobileCore(b, m);
    for (const WornItem& item : worn) {
      b.WriteU32(item.serial);
      // Bit 15 of the graphic marks a 2-byte hue after the layer, so a record is 7 bytes, or 9
      // with a hue; the size reserves 9 for each.
      b.WriteU16((item.graphic & 0x7FFF) | (item.hue ? 0x8000 : 0));
      b.WriteU8(item.layer);
      if (item.hue) b.WriteU16(item.hue);
    }
    // A zero serial ends the worn list.
    b.WriteU32(0);
  });
}

Message BuildMobileMoving(const MobileState& m) {
  return BuildMessage(17, [&](net::MessageBuilder& b) {
    b.BeginMessage(0x77);
    WriteMobileCore(b, m);
  });
}

Message BuildLoginComplete() {
  return BuildMessage(1, [](net::MessageBuilder& b) { b.BeginMessage(0x55); });
}

Message BuildTimeOfDay(uint8_t hour, uint8_t minute, uint8_t second) {
  return BuildMessage(4, [&](net::MessageBuilder& b) {
    b.BeginMessage(0x5B);
    b.WriteU8(hour);
    b.WriteU8(minute);
    b.WriteU8(second);
  });
}

Message BuildGlobalLight(uint8_t level) {
  return BuildMessage(2, [&](net::MessageBuilder& b) {
    b.BeginMessage(0x4F);
    b.WriteU8(level);
  });
}

Message BuildWeather(uint8_t type, uint8_t count, int8_t temperature) {
  return BuildMessage(4, [&](net::MessageBuilder& b) {
    b.BeginMessage(0x65);
    b.WriteU8(type);
    b.WriteU8(count);
    b.WriteU8(uint8_t(temperature));
  });
}

Message BuildPersonalLight(uint32_t serial, int8_t level) {
  return BuildMessage(6, [&](net::MessageBuilder& b) {
    b.BeginMessage(0x4E);
    b.WriteU32(serial);
    b.WriteU8(uint8_t(level));
  });
}

Message BuildSpeech(const SpeechLine& line, std::string_view text) {
  // Text longer than 1024 characters is cut before the size is reckoned, and the size adds one
  // byte for the closing NUL.
  text = text.substr(0, std::min(text.size(), kMaxSpeechText));
  return BuildMessage(44 + text.size() + 1, [&](net::MessageBuilder& b) {
    b.BeginMessage(0x1C);
    b.WriteU32(line.serial);
    b.WriteU16(line.graphic);
    b.WriteU8(line.type);
    b.WriteU16(line.hue);
    b.WriteU16(line.font);
    b.WriteFixedText(line.name, kNameField);
    b.WriteText0(text);
  });
}

Message BuildUnicodeSpeech(const SpeechLine& line, std::u16string_view text) {
  text = text.substr(0, std::min(text.size(), kMaxSpeechText));
  // Text is counted in UTF-16 units, at 2 bytes each plus 2 for the zero unit written after it: 10
  // units add 22 bytes.
  return BuildMessage(48 + 2 * (text.size() + 1), [&](net::MessageBuilder& b) {
    b.BeginMessage(0xAE);
    b.WriteU32(line.serial);
    b.WriteU16(line.graphic);
    b.WriteU8(line.type);
    b.WriteU16(line.hue);
    b.WriteU16(line.font);
    b.WriteFixedText("ENU", 4);
    b.WriteFixedText(line.name, kNameField);
    b.WriteUtf16(text);
    b.WriteU16(0);
  });
}

Message BuildWalkAck(uint8_t sequence, uint8_t notoriety) {
  return BuildMessage(3, [&](net::MessageBuilder& b) {
    b.BeginMessage(0x22);
    b.WriteU8(sequence);
    b.WriteU8(notoriety);
  });
}

Message BuildWalkReject(uint8_t sequence, uint16_t x, uint16_t y, uint8_t direction, int8_t z) {
  // Carries the sequence with a full position and direction, with z sent as one signed byte.
  return BuildMessage(8, [&](net::MessageBuilder& b) {
    b.BeginMessage(0x21);
    b.WriteU8(sequence);
    b.WriteU16(x);
    b.WriteU16(y);
    b.WriteU8(direction);
    b.WriteU8(uint8_t(z));
  });
}

Message BuildDeleteObject(uint32_t serial) {
  return BuildMessage(5, [&](net::MessageBuilder& b) {
    b.BeginMessage(0x1D);
    b.WriteU32(serial);
  });
}

Message BuildOpenContainer(uint32_t serial, uint16_t gump) {
  return BuildMessage(7, [&](net::MessageBuilder& b) {
    b.BeginMessage(0x24);
    b.WriteU32(serial);
    b.WriteU16(gump);
  });
}

namespace {
// Writes one 19-byte record; the same layout serves a single add (0x25, which adds the opcode to
// make 20) and each entry of a full listing (0x3C).
void WriteContained(net::MessageBuilder& b, const ContainedItem& item) {
  b.WriteU32(item.serial);
  b.WriteU16(item.graphic);
  b.WriteU8(item.increment);
  b.WriteU16(item.amount);
  b.WriteU16(item.x);
  b.WriteU16(item.y);
  b.WriteU32(item.container);
  b.WriteU16(item.hue);
}
}  // namespace

Message BuildAddToContainer(const ContainedItem& item) {
  return BuildMessage(20, [&](net::MessageBuilder& b) {
    b.BeginMessage(0x25);
    WriteContained(b, item);
  });
}

Message BuildContainerContents(std::span<const ContainedItem> items) {
  // At most 1024 records are sent, each 19 bytes long, after a 16-bit count.
  items = items.first(std::min(items.size(), kMaxContainerRecords));
  return BuildMessage(5 + 19 * items.size(), [&](net::MessageBuilder& b) {
    b.BeginMessage(0x3C);
    b.WriteU16(uint16_t(items.size()));
    for (const ContainedItem& item : items) WriteContained(b, item);
  });
}

Message BuildStatus(const StatusReport& s) {
  return BuildMessage(66, [&](net::MessageBuilder& b) {
    b.BeginMessage(0x11);
    b.WriteU32(s.serial);
    b.WriteFixedText(s.name, kNameField);
    b.WriteU16(s.hits);
    b.WriteU16(s.maxHits);
    b.WriteU8(s.renamable ? 1 : 0);
    b.WriteU8(s.extended ? 1 : 0);
    // A plain report stops after the flag byte, writing fewer bytes than the 66 that the extended
    // form fills.
    if (!s.extended) return;
    b.WriteU8(s.sex);
    b.WriteU16(s.strength);
    b.WriteU16(s.dexterity);
    b.WriteU16(s.intelligence);
    b.WriteU16(s.stamina);
    b.WriteU16(s.maxStamina);
    b.WriteU16(s.mana);
    b.WriteU16(s.maxMana);
    b.WriteU32(s.gold);
    b.WriteU16(s.armour);
    b.WriteU16(s.weight);
  });
}

Message BuildSignGump(uint32_t serial, uint16_t gumpArt, std::string_view heading,
                      std::string_view text) {
  heading = heading.substr(0, std::min(heading.size(), kMaxSignText));
  text = text.substr(0, std::min(text.size(), kMaxSignText));
  return BuildMessage(15 + heading.size() + text.size(), [&](net::MessageBuilder& b) {
    b.BeginMessage(0x8B);
    b.WriteU32(serial);
    b.WriteU16(gumpArt);
    for (std::string_view part : {heading, text}) {
      // Each part's length counts its NUL, so a heading "Hi" gets 3.
      b.WriteU16(uint16_t(part.size() + 1));
      b.WriteText0(part);
    }
  });
}

Message BuildGenericGump(uint32_t serial, uint32_t gumpId, int32_t x, int32_t y,
                         std::string_view layout, std::span<const std::u16string> texts) {
  // The size grows with the raw layout bytes and, for each text, with a 2-byte length plus 2 bytes
  // per UTF-16 unit.
  size_t size = 23 + layout.size();
  for (const std::u16string& text : texts) size += 2 + 2 * text.size();
  return BuildMessage(size, [&](net::MessageBuilder& b) {
    b.BeginMessage(0xB0);
    b.WriteU32(serial);
    b.WriteU32(gumpId);
    b.WriteU32(uint32_t(x));
    b.WriteU32(uint32_t(y));
    b.WriteU16(uint16_t(layout.size()));
    // The layout goes out as raw bytes with no terminator, its length given in the word before it.
    b.WriteBytes(reinterpret_cast<const uint8_t*>(layout.data()), layout.size());
    b.WriteU16(uint16_t(texts.size()));
    for (const std::u16string& text : texts) {
      // Text lengths count UTF-16 units, not bytes.
      b.WriteU16(uint16_t(text.size()));
      b.WriteUtf16(text);
    }
  });
}

Message BuildDeathScreen(uint8_t action) {
  return BuildMessage(2, [&](net::MessageBuilder& b) {
    b.BeginMessage(0x2C);
    b.WriteU8(action);
  });
}

Message BuildSound(uint8_t mode, uint16_t id, uint16_t x, uint16_t y, int16_t z) {
  return BuildMessage(12, [&](net::MessageBuilder& b) {
    b.BeginMessage(0x54);
    b.WriteU8(mode);
    b.WriteU16(id);
    // A reserved zero word sits between the sound id and x.
    b.WriteU16(0);
    b.WriteU16(x);
    b.WriteU16(y);
    b.WriteU16(uint16_t(z));
  });
}

Message BuildKeepAliveAnswer(uint8_t sequence) {
  return BuildMessage(2, [&](net::MessageBuilder& b) {
    b.BeginMessage(0x73);
    b.WriteU8(sequence);
  });
}

Message BuildTextPrompt(uint32_t serial, uint32_t promptId) {
  return BuildMessage(16, [&](net::MessageBuilder& b) {
    b.BeginMessage(0x9A);
    b.WriteU32(serial);
    b.WriteU32(promptId);
    // These reserved trailing fields are written as zeros.
    b.WriteU32(0);
    b.WriteU8(0);
  });
}

Message BuildTargetCursor(uint8_t type, uint32_t cursorId, uint8_t flag) {
  return BuildMessage(19, [&](net::MessageBuilder& b) {
    b.BeginMessage(0x6C);
    b.WriteU8(type);
    b.WriteU32(cursorId);
    b.WriteU8(flag);
    // The 12 zero bytes fill out the fixed 19-byte length.
    for (int i = 0; i < 12; ++i) b.WriteU8(0);
  });
}

Message BuildLiftRejected(uint8_t reason) {
  return BuildMessage(2, [&](net::MessageBuilder& b) {
    b.BeginMessage(0x27);
    b.WriteU8(reason);
  });
}

Message BuildDropAccepted() {
  // The message carries no fields, so its size is the opcode byte alone.
  return BuildMessage(1, [&](net::MessageBuilder& b) { b.BeginMessage(0x29); });
}

}  // namespace kv::server
