/*
 * Turns a session recording into a Recording. The recording is a header of magic and format, then
 * records of a kind byte, a time in milliseconds, a payload length and the payload, with the
 * record fields little-endian. The first record must hold the start facts; later records add
 * messages, inputs and ticks, with times that do not go back, until an end record or the end of
 * the bytes. A record cut short after the start keeps what came before and sets a warning, while
 * any other fault refuses the whole recording, naming the reason and the record's byte offset.
 * LoadRecording reads a file of at most 1 GiB whole before parsing.
 */
#include "net/replay/recording_reader.h"

#include <cstring>
#include <fstream>
#include <iterator>

#include "common/bytes.h"
#include "net/message_table.h"

namespace kv::net {

namespace {

constexpr size_t kMaxRecordingSize = size_t(1) << 30;
constexpr uint8_t kMaxConfigFiles = 8;

// Reads a u16 length and then that many bytes. A short payload leaves the reader failed, and
// callers test that once after reading everything.
std::string Text16(Reader& r) {
  const uint16_t length = r.U16();
  const Bytes text = r.Span(length);
  return std::string(reinterpret_cast<const char*>(text.data()), text.size());
}

std::string Text32(Reader& r) {
  const uint32_t length = r.U32();
  const Bytes text = r.Span(length);
  return std::string(reinterpret_cast<const char*>(text.data()), text.size());
}

bool ReadStartFacts(Bytes payload, StartFacts& facts) {
  Reader r(payload, Endian::Little);
  facts.version = Text16(r);
  facts.seed = r.U32();
  facts.startTick = r.U32();
  facts.startWall = r.U32();
  facts.localAddress = r.U32();
  const uint8_t files = r.U8();
  // Checked before the loop, so a bad count refuses without reading any file.
  if (files > kMaxConfigFiles) return false;
  for (uint8_t i = 0; i < files && r.ok(); ++i) {
    RecordedFile file;
    file.name = Text16(r);
    file.text = Text32(r);
    facts.config.push_back(std::move(file));
  }
  // Bytes left after the last file refuse the facts, as does a failed read anywhere.
  return r.ok() && r.remaining() == 0;
}

// The message must be exactly as long as its id or its length field says.
std::string CheckMessage(Bytes message) {
  if (message.empty()) return "a message record without a message";
  const uint8_t id = message[0];
  size_t expected = 0;
  if (IsVariableMessage(id)) {
    if (message.size() < kVariableHeaderSize) return "a message cut inside its header";
    // Either way the expected length covers the whole message, id included. Id 0x02 is fixed at 3
    // bytes, so a 4-byte message with that id is refused.
    expected = LoadBE16(message.data() + 1);
  } else if (auto fixed = FixedMessageLength(id)) {
    expected = *fixed;
  } else {
    return "a message of unknown id " + std::to_string(id);
  }
  if (expected == message.size()) return {};
  return "a message whose length says " + std::to_string(expected) + " bytes but holds " +
         std::to_string(message.size());
}

std::string ReadMessage(Bytes payload, uint32_t atMs, Recording& recording) {
  Reader r(payload, Endian::Little);
  RecordedMessage message;
  message.atMs = atMs;
  // The number of ticks read so far, which places the message among the tick records.
  message.ticksBefore = uint32_t(recording.ticks.size());
  message.connection = r.U8();
  const uint8_t flags = r.U8();
  // The flags hold only the compressed bit, and connection 0 is refused.
  if (!r.ok() || flags > 1 || message.connection == 0) return "a bad message record";
  const Bytes bytes = r.rest();
  if (std::string why = CheckMessage(bytes); !why.empty()) return why;
  message.compressed = flags == 1;
  message.bytes.assign(bytes.begin(), bytes.end());
  recording.messages.push_back(std::move(message));
  return {};
}

std::string ReadInput(Bytes payload, uint32_t atMs, Recording& recording) {
  Reader r(payload, Endian::Little);
  // The input is added first and filled in place; a refusal pops it, so inputs is unchanged when
  // this fails.
  platform::Event& e =
      recording.inputs.emplace_back(RecordedInput{atMs, {}, uint32_t(recording.ticks.size())})
          .event;
  const uint8_t type = r.U8();
  e.x = r.I32();
  e.y = r.I32();
  const uint8_t button = r.U8();
  e.clicks = r.U8();
  e.wheel = r.I32();
  e.key = r.U32();
  e.mods = r.U16();
  const uint8_t repeat = r.U8();
  e.width = r.I32();
  e.height = r.I32();
  e.text = Text16(r);
  // The enum ranges are checked before the casts below, so no out-of-range type or button is
  // stored.
  const bool known = type <= uint8_t(platform::EventType::Resized) &&
                     button <= uint8_t(platform::MouseButton::Right) && repeat <= 1;
  if (!r.ok() || r.remaining() != 0 || !known) {
    recording.inputs.pop_back();
    return "a bad input record";
  }
  e.type = platform::EventType(type);
  e.button = platform::MouseButton(button);
  e.repeat = repeat == 1;
  return {};
}

std::string ReadHeader(Reader& r) {
  const Bytes magic = r.Span(sizeof kRecordMagic);
  if (!r.ok() || std::memcmp(magic.data(), kRecordMagic, sizeof kRecordMagic) != 0) {
    return "not a Kelvane Online recording";
  }
  const uint16_t format = r.U16();
  if (!r.ok()) return "the recording ends inside its header";
  // Only this exact format is read; any other, older or newer, is refused.
  if (format != kRecordFormat) {
    return "a recording in format " + std::to_string(format) + "; this client reads format " +
           std::to_string(kRecordFormat);
  }
  return {};
}

// One record's payload, by kind; the reason when it is refused.
std::string ReadRecord(RecordKind kind, uint32_t atMs, Bytes payload, Recording& recording,
                       bool& ended) {
  switch (kind) {
    case RecordKind::Start:
      return "a second start record";
    case RecordKind::Message:
      return ReadMessage(payload, atMs, recording);
    case RecordKind::Input:
      return ReadInput(payload, atMs, recording);
    case RecordKind::End:
      // ended is set before the payload check, but a refused end record refuses the whole
      // recording anyway.
      ended = true;
      return payload.empty() ? std::string() : "a bad end record";
    case RecordKind::Tick:
      if (payload.size() != 1 || payload[0] > 1) return "a bad tick record";
      recording.ticks.push_back({atMs, payload[0] == 1});
      return {};
  }
  // Reached for a kind byte outside the enumerators, since kind comes straight from the file.
  return "a record of unknown kind " + std::to_string(int(kind));
}

}  // namespace

std::optional<Recording> ParseRecording(std::span<const uint8_t> bytes, std::string* error) {
  Reader r(bytes, Endian::Little);
  // error must not be null, because every refusal writes through it.
  if (std::string why = ReadHeader(r); !why.empty()) {
    *error = why;
    return std::nullopt;
  }
  Recording recording;
  bool started = false;
  bool ended = false;
  while (r.remaining() > 0 && !ended) {
    const size_t at = r.position();
    auto refuse = [&](const std::string& why) {
      *error = why + " (the record at byte " + std::to_string(at) + ")";
      return std::nullopt;
    };
    const uint8_t kind = r.U8();
    const uint32_t atMs = r.U32();
    const uint32_t length = r.U32();
    // Tested only while the reader is ok, so a record header cut short falls through to the failed
    // Span below.
    if (r.ok() && length > kMaxRecordPayload) {
      return refuse("a record claiming " + std::to_string(length) + " bytes");
    }
    const Bytes payload = r.Span(length);
    if (!r.ok()) {
      // Before the start facts nothing could play, so a cut here refuses; after them, warning
      // tells the caller the play stops early.
      if (!started) return refuse("the recording ends inside its start record");
      recording.warning = "the recording stops inside the record at byte " + std::to_string(at) +
                          "; it plays up to there";
      break;
    }
    if (!started) {
      if (kind != uint8_t(RecordKind::Start) || !ReadStartFacts(payload, recording.facts)) {
        return refuse("the recording does not begin with its start facts");
      }
      started = true;
      // The start record's time is neither compared nor kept in endMs.
      continue;
    }
    // Equal times are allowed; only a smaller one is refused.
    if (atMs < recording.endMs) {
      return refuse("a time going back from " + std::to_string(recording.endMs) + " ms to " +
                    std::to_string(atMs) + " ms");
    }
    recording.endMs = atMs;
    std::string why = ReadRecord(RecordKind(kind), atMs, payload, recording, ended);
    if (!why.empty()) return refuse(why);
  }
  if (!started) {
    *error = "the recording holds no start facts";
    return std::nullopt;
  }
  return recording;
}

std::optional<Recording> LoadRecording(const std::string& path, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    *error = "cannot read the recording '" + path + "'";
    return std::nullopt;
  }
  in.seekg(0, std::ios::end);
  // tellg gives -1 when the size cannot be found, and the check below refuses that.
  const std::streamoff size = in.tellg();
  in.seekg(0);
  if (size < 0 || size_t(size) > kMaxRecordingSize) {
    *error = "the recording '" + path + "' is too large";
    return std::nullopt;
  }
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  in.read(reinterpret_cast<char*>(bytes.data()), size);
  if (!in) {
    *error = "cannot read the recording '" + path + "'";
    return std::nullopt;
  }
  auto recording = ParseRecording(bytes, error);
  if (!recording) *error = "the recording '" + path + "' is refused: " + *error;
  return recording;
}

}  // namespace kv::net
