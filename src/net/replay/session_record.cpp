/*
 * Builds the record payloads that the recorder writes and the reader parses, through a
 * little-endian byte writer. It also masks passwords in received character lists before they are
 * kept. Each Encode function fixes a field order that the reader has to follow field by field.
 */
#include "net/replay/session_record.h"

#include "common/bytes.h"
#include "net/requests/login_requests.h"

namespace kv::net {

namespace {

class PayloadWriter {
 public:
  void U8(uint8_t v) { bytes_.push_back(v); }
  void U16(uint16_t v) { Put(v, 2); }
  void U32(uint32_t v) { Put(v, 4); }
  void I32(int32_t v) { U32(uint32_t(v)); }
  void Bytes(std::span<const uint8_t> b) { bytes_.insert(bytes_.end(), b.begin(), b.end()); }
  // Texts carry their length in front: u16 for short ones, u32 for files.
  void Text16(std::string_view text) {
    // The text is cut to 65535 bytes so its length fits the u16; a 70000-byte text keeps only its
    // first 65535.
    const std::string_view kept = text.substr(0, 0xFFFF);
    U16(uint16_t(kept.size()));
    Chars(kept);
  }
  void Text32(std::string_view text) {
    U32(uint32_t(text.size()));
    Chars(text);
  }
  std::vector<uint8_t> Take() { return std::move(bytes_); }

 private:
  void Put(uint32_t v, int n) {
    for (int i = 0; i < n; ++i) bytes_.push_back(uint8_t(v >> (8 * i)));
  }
  void Chars(std::string_view text) { bytes_.insert(bytes_.end(), text.begin(), text.end()); }

  std::vector<uint8_t> bytes_;
};

}  // namespace

std::vector<uint8_t> EncodeStartFacts(const StartFacts& facts) {
  PayloadWriter w;
  w.Text16(facts.version);
  w.U32(facts.seed);
  w.U32(facts.startTick);
  w.U32(facts.startWall);
  w.U32(facts.localAddress);
  w.U8(uint8_t(facts.config.size()));
  for (const RecordedFile& file : facts.config) {
    w.Text16(file.name);
    w.Text32(file.text);
  }
  return w.Take();
}

std::vector<uint8_t> EncodeMessage(uint8_t connection, bool compressed,
                                   std::span<const uint8_t> message) {
  PayloadWriter w;
  w.U8(connection);
  w.U8(compressed ? 1 : 0);
  // The message has no length of its own: it runs to the end of the payload, whose length the
  // record prefix gives.
  w.Bytes(message);
  return w.Take();
}

std::vector<uint8_t> EncodeInput(const platform::Event& e) {
  PayloadWriter w;
  w.U8(uint8_t(e.type));
  w.I32(e.x);
  w.I32(e.y);
  w.U8(uint8_t(e.button));
  w.U8(uint8_t(e.clicks));
  w.I32(e.wheel);
  w.U32(e.key);
  w.U16(e.mods);
  w.U8(e.repeat ? 1 : 0);
  w.I32(e.width);
  w.I32(e.height);
  w.Text16(e.text);
  return w.Take();
}

std::vector<uint8_t> WithoutPasswords(std::span<const uint8_t> message) {
  std::vector<uint8_t> kept(message.begin(), message.end());
  if (kept.empty() || (kept[0] != 0xA9 && kept[0] != 0x86)) return kept;
  constexpr size_t kSlots = 5;
  constexpr size_t kFirstSlot = 4;  // after the id, the length and the count
  for (size_t slot = 0; slot < kSlots; ++slot) {
    // Each slot is a name followed by a password, each kNameWidth bytes wide, so the password of
    // slot s starts at 4 + (2s + 1) * kNameWidth. Changing kNameWidth moves every one of these
    // offsets.
    const size_t password = kFirstSlot + slot * 2 * kNameWidth + kNameWidth;
    // Stops at the first NUL or at the end of the message, so the mask is exactly as long as the
    // password and a short message is not read past its end.
    for (size_t i = password; i < password + kNameWidth && i < kept.size() && kept[i] != 0; ++i) {
      kept[i] = '-';
    }
  }
  return kept;
}

}  // namespace kv::net
