#pragma once
// A recorded session: what a client received from its servers, what the player did, and
// the start-up facts a replay needs. The file layout is described in docs/recording.md;
// everything is little-endian:
//   "KVRECORD", u16 format version, then records of
//   u8 kind, u32 ms since the client started, u32 payload length, payload.
// The start facts come first and once; times never go back.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/events.h"

namespace kv::net {

inline constexpr char kRecordMagic[8] = {'K', 'V', 'R', 'E', 'C', 'O', 'R', 'D'};
inline constexpr uint16_t kRecordFormat = 1;
inline constexpr size_t kRecordHeaderSize = 10;
inline constexpr size_t kRecordPrefixSize = 9;  // kind, time, payload length
// Two configuration files of at most 1 MiB each fit; anything longer is a lie.
inline constexpr uint32_t kMaxRecordPayload = 4u << 20;

enum class RecordKind : uint8_t { Start = 1, Message = 2, Input = 3, End = 4, Tick = 5 };

// A configuration file as it was read at start-up, the password left out.
struct RecordedFile {
  std::string name;
  std::string text;
};

struct StartFacts {
  std::string version;        // the client's version, e.g. "1.25.35"
  uint32_t seed = 0;          // seeds the client's randomness
  uint32_t startTick = 0;     // the clock's tick count when the client started
  uint32_t startWall = 0;     // wall-clock seconds then
  uint32_t localAddress = 0;  // the machine's own address, which the login compares with
  std::vector<RecordedFile> config;
};

// A message as framed, after decompression.
struct RecordedMessage {
  uint32_t atMs = 0;
  uint8_t connection = 0;   // 1 for the first connection the client made, then 2...
  bool compressed = false;  // the stream was compressed when it came
  std::vector<uint8_t> bytes;
  // The game ticks recorded before it: within one millisecond a tick may come before or
  // after a message, and the replay keeps the recorded order.
  uint32_t ticksBefore = 0;
};

struct RecordedTick {
  uint32_t atMs = 0;
  bool skipsDraw = false;  // the first of two ticks in one pass of a loop that fell behind
  bool operator==(const RecordedTick&) const = default;
};

struct RecordedInput {
  uint32_t atMs = 0;
  platform::Event event;
  uint32_t ticksBefore = 0;
};

struct Recording {
  StartFacts facts;
  std::vector<RecordedMessage> messages;  // in arrival order
  std::vector<RecordedInput> inputs;      // in the order they were handled
  std::vector<RecordedTick> ticks;        // when the main loop ran a game tick
  uint32_t endMs = 0;                     // the time of the last record
  // Set when the file stops inside a record (the client died while writing it): the
  // records before it stand.
  std::string warning;
};

// The payloads, shared by the writer and the reader.
std::vector<uint8_t> EncodeStartFacts(const StartFacts& facts);
std::vector<uint8_t> EncodeMessage(uint8_t connection, bool compressed,
                                   std::span<const uint8_t> message);
std::vector<uint8_t> EncodeInput(const platform::Event& event);

// What a recording keeps of a received message: the character lists (0xA9, 0x86) carry
// each character's password, the account's on many servers; every one of its characters
// becomes '-', so a login screen shows it masked as long as it was.
std::vector<uint8_t> WithoutPasswords(std::span<const uint8_t> message);

}  // namespace kv::net
