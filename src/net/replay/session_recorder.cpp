/*
 * Writes the recording while the session runs. Create writes the header, Begin writes the start
 * facts, and each later call writes one record of kind, time and payload, flushed at once. Nothing
 * is written before Begin or after End, and a failed write closes the file, so every later record
 * is dropped.
 */
#include "net/replay/session_recorder.h"

#include <array>
#include <cerrno>
#include <cstring>

#include "common/bytes.h"

namespace kv::net {

std::unique_ptr<SessionRecorder> SessionRecorder::Create(const std::string& path,
                                                         const platform::Clock& clock,
                                                         std::string* error) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) {
    *error = "cannot write the recording '" + path + "': " + std::strerror(errno);
    return nullptr;
  }
  // Eight magic bytes, then the format number as a little-endian u16.
  std::array<uint8_t, kRecordHeaderSize> header{};
  std::memcpy(header.data(), kRecordMagic, sizeof kRecordMagic);
  StoreLE16(header.data() + sizeof kRecordMagic, kRecordFormat);
  // The recorder is made before the header is written, so on a failed write the early return
  // closes the file through the destructor.
  std::unique_ptr<SessionRecorder> recorder(new SessionRecorder(file, clock));
  if (std::fwrite(header.data(), 1, header.size(), file) != header.size() ||
      std::fflush(file) != 0) {
    *error = "cannot write the recording '" + path + "'";
    return nullptr;
  }
  return recorder;
}

SessionRecorder::SessionRecorder(std::FILE* file, const platform::Clock& clock)
    : file_(file), clock_(clock) {}

void SessionRecorder::Begin(const StartFacts& facts) {
  startTick_ = facts.startTick;
  // Set before the write, because Write drops every record until begun_ is true.
  begun_ = true;
  Write(RecordKind::Start, EncodeStartFacts(facts));
}

SessionRecorder::~SessionRecorder() {
  if (file_) std::fclose(file_);
}

// A session past 255 connections goes on counting them as the last.
void SessionRecorder::OnConnecting() {
  if (connection_ < 255) ++connection_;
}

void SessionRecorder::OnReceived(std::span<const uint8_t> message, bool compressed) {
  Write(RecordKind::Message, EncodeMessage(connection_, compressed, WithoutPasswords(message)));
}

void SessionRecorder::Input(const platform::Event& event) {
  Write(RecordKind::Input, EncodeInput(event));
}

void SessionRecorder::Tick(bool skipsDraw) {
  const uint8_t flags = skipsDraw ? 1 : 0;
  Write(RecordKind::Tick, {&flags, 1});
}

void SessionRecorder::End() {
  Write(RecordKind::End, {});
  // Nulling file_ keeps the destructor from closing the file again and makes later Write calls
  // return at once.
  if (file_) std::fclose(file_);
  file_ = nullptr;
}

uint32_t SessionRecorder::Now() const {
  // A clock that wrapped or went back still gives times that never go back.
  const uint32_t now = clock_.TickCount() - startTick_;
  // Clamps the time to the last one written: if the clock reads 490 after a record at 500, the
  // next record also gets 500. The unsigned subtraction keeps times right across a tick count that
  // wraps.
  return now < lastMs_ ? lastMs_ : now;
}

void SessionRecorder::Write(RecordKind kind, std::span<const uint8_t> payload) {
  if (!file_ || !begun_) return;
  lastMs_ = Now();
  std::array<uint8_t, kRecordPrefixSize> prefix{};
  prefix[0] = uint8_t(kind);
  StoreLE32(prefix.data() + 1, lastMs_);
  StoreLE32(prefix.data() + 5, uint32_t(payload.size()));
  const bool written = std::fwrite(prefix.data(), 1, prefix.size(), file_) == prefix.size() &&
                       std::fwrite(payload.data(), 1, payload.size(), file_) == payload.size() &&
                       std::fflush(file_) == 0;
  // A partial write leaves a record cut short; the reader keeps the records before it. From here
  // on ok() is false.
  if (!written) {
    std::fclose(file_);
    file_ = nullptr;
  }
}

}  // namespace kv::net
